# Installing the programs as a desktop program (cmake --install) and the Debian package (cpack).
#   bin/                     math-tutor, and arts-tutor's launcher
#   libexec/pippinwood/      arts-tutor itself and word-folder, which makes a user's word folder
#   share/pippinwood/        the default word files
#   share/applications/, share/metainfo/, share/icons/hicolor/, share/man/man6/, share/doc/
include(GNUInstallDirs)
set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(programs_dir ${CMAKE_INSTALL_LIBEXECDIR}/pippinwood)
set(words_dir ${CMAKE_INSTALL_DATADIR}/pippinwood)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/pippinwood)
set(generated_dir ${PROJECT_BINARY_DIR}/packaging)
set(app_ids org.pippinwood.MathTutor org.pippinwood.ArtsTutor)

install(TARGETS math-tutor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS arts-tutor RUNTIME DESTINATION ${programs_dir})
install(PROGRAMS ${PROJECT_SOURCE_DIR}/apps/word-folder.sh DESTINATION ${programs_dir}
        RENAME word-folder)
file(GLOB default_words CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/words/*.dat)
install(FILES ${default_words} DESTINATION ${words_dir})

# The launcher finds the program and the default words from where it is installed, so that an
# installation moved as a whole (into a DESTDIR, say) still works.
file(RELATIVE_PATH LAUNCHER_TO_PROGRAMS /${CMAKE_INSTALL_BINDIR} /${programs_dir})
file(RELATIVE_PATH LAUNCHER_TO_WORDS /${CMAKE_INSTALL_BINDIR} /${words_dir})
configure_file(${packaging_dir}/arts-tutor.in ${generated_dir}/arts-tutor @ONLY)
install(PROGRAMS ${generated_dir}/arts-tutor DESTINATION ${CMAKE_INSTALL_BINDIR})

foreach(id ${app_ids})
  install(FILES ${packaging_dir}/${id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(${packaging_dir}/${id}.metainfo.xml ${generated_dir}/${id}.metainfo.xml @ONLY)
  install(FILES ${generated_dir}/${id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endforeach()

# The icons: the title screen's house in each program's colours (magenta on blue for math-tutor,
# red on yellow for arts-tutor), drawn by render-icons as the windows' icons are.
set(icon_sizes 16 24 32 48 64 128 256)
set(icons_dir ${generated_dir}/icons)
set(icon_files)
foreach(program_and_id math-tutor:org.pippinwood.MathTutor arts-tutor:org.pippinwood.ArtsTutor)
  string(REPLACE ":" ";" program_and_id ${program_and_id})
  list(GET program_and_id 0 program)
  list(GET program_and_id 1 id)
  set(outputs)
  foreach(size ${icon_sizes})
    list(APPEND outputs ${icons_dir}/${size}x${size}/apps/${id}.png)
  endforeach()
  add_custom_command(OUTPUT ${outputs}
                     COMMAND render-icons ${program} ${icons_dir} ${id} ${icon_sizes}
                     DEPENDS render-icons COMMENT "Rendering the icons of ${id}")
  list(APPEND icon_files ${outputs})
endforeach()

# Manual pages and the changelog, compressed as Debian wants them (-n: no name or time inside).
set(compressed_files)
foreach(source_and_output math-tutor.6:man/math-tutor.6.gz arts-tutor.6:man/arts-tutor.6.gz
                          changelog:changelog.gz)
  string(REPLACE ":" ";" source_and_output ${source_and_output})
  list(GET source_and_output 0 source)
  list(GET source_and_output 1 output)
  add_custom_command(OUTPUT ${generated_dir}/${output}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${generated_dir}/man
                     COMMAND gzip -9n -c ${packaging_dir}/${source} > ${generated_dir}/${output}
                     DEPENDS ${packaging_dir}/${source} VERBATIM)
  list(APPEND compressed_files ${generated_dir}/${output})
endforeach()
add_custom_target(install-files ALL DEPENDS ${icon_files} ${compressed_files})

install(DIRECTORY ${icons_dir}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${generated_dir}/man/math-tutor.6.gz ${generated_dir}/man/arts-tutor.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The Debian copyright file, in the machine-readable format: the font's licence goes in as the
# text of a licence paragraph, each line indented by a blank and an empty line written " .".
file(READ ${PROJECT_SOURCE_DIR}/third_party/fonts/OFL-1.1.txt OFL_PARAGRAPH)
string(STRIP "${OFL_PARAGRAPH}" OFL_PARAGRAPH)
string(REGEX REPLACE "[ \t]+\n" "\n" OFL_PARAGRAPH " ${OFL_PARAGRAPH}")
string(REPLACE "\n" "\n " OFL_PARAGRAPH "${OFL_PARAGRAPH}")
string(REGEX REPLACE "\n \n" "\n .\n" OFL_PARAGRAPH "${OFL_PARAGRAPH}")
string(REGEX REPLACE "\n \n" "\n .\n" OFL_PARAGRAPH "${OFL_PARAGRAPH}")
configure_file(${packaging_dir}/copyright.in ${generated_dir}/copyright @ONLY)
install(FILES ${generated_dir}/changelog.gz ${generated_dir}/copyright DESTINATION ${doc_dir})

# The Debian package: pippinwood_VERSION_amd64.deb, its dependencies read from the programs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pippinwood)
set(CPACK_PACKAGE_VENDOR "The PIPPINWOOD developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tutoring programs for children: arithmetic, spelling, English, music")
set(CPACK_PACKAGE_DESCRIPTION
    "PIPPINWOOD is two tutoring programs for children of about 6 to 10.\n"
    "math-tutor drills addition and subtraction, multiplication and long division,\n"
    "and algebra. arts-tutor has a tune composer, an art studio, a spelling drill\n"
    "and English exercises, with word lists that teachers can change.\n"
    "Both run in a window, or in a terminal when there is no display.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The PIPPINWOOD developers <developers@pippinwood.invalid>")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
