# tutor_target_options(targets...): the compiler and linker options of every target the project
# builds, given per target: the warnings (errors with TUTOR_WARNINGS_AS_ERRORS), the sanitizers
# (TUTOR_SANITIZE, TUTOR_FUZZ), the hardening of Debian's packages in the native builds, and
# exceptions in the web page. tutor_check_target_options(), run at the end of the top-level file,
# names any target made without them.
function(tutor_target_options)
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(TUTOR_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(EMSCRIPTEN)
      # The programs' run-time errors are exceptions, which must be caught in the page as well.
      target_compile_options(${target} PRIVATE -fexceptions)
      target_link_options(${target} PRIVATE -fexceptions)
    else()
      # As Debian builds its packages: a stack protector, format strings checked, the library
      # calls fortified where the compiler optimises (the sanitizers check those calls
      # themselves), and the relocations resolved and made read-only at start-up.
      target_compile_options(${target} PRIVATE -fstack-protector-strong -Wformat
                             -Werror=format-security)
      if(NOT TUTOR_SANITIZE AND NOT TUTOR_FUZZ)
        target_compile_options(${target} PRIVATE
                               "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
      endif()
      target_link_options(${target} PRIVATE -Wl,-z,relro -Wl,-z,now)
    endif()
    if(TUTOR_SANITIZE OR TUTOR_FUZZ)
      target_compile_options(${target} PRIVATE -fsanitize=address,undefined
                             -fno-omit-frame-pointer -fno-sanitize-recover=all)
      target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
    if(TUTOR_FUZZ)
      target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
    set_property(TARGET ${target} PROPERTY TUTOR_TARGET_OPTIONS ON)
  endforeach()
endfunction()

# Fails the configuration when a library or program of the project was made without
# tutor_target_options(): it would be built without the warnings, or without the sanitizers of
# the rest of its program.
function(tutor_check_target_options)
  set(missing)
  set(folders ${PROJECT_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
        get_target_property(options_set ${target} TUTOR_TARGET_OPTIONS)
        if(NOT options_set)
          list(APPEND missing ${target})
        endif()
      endif()
    endforeach()
  endwhile()
  if(missing)
    list(JOIN missing ", " missing)
    message(FATAL_ERROR "Made without tutor_target_options(): ${missing}")
  endif()
endfunction()

# add_tutor_library(name DIRS dirs... DEPS libs...): a static library of every .cpp in the given
# folders.
function(add_tutor_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB dir_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  tutor_target_options(${name})
endfunction()

# add_tutor_test(name sources... [LIBS libs...]): a GoogleTest executable whose tests are
# registered with CTest, labelled `fast`: a unit test needs no display, terminal or real disk.
function(add_tutor_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  tutor_target_options(${name})
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       PROPERTIES ENVIRONMENT "TUTOR_SOURCE_DIR=${PROJECT_SOURCE_DIR}" LABELS fast)
endfunction()

# add_tutor_script_test(name script): runs a tutor-script file; a failed expect fails the test.
function(add_tutor_script_test name script)
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -E env TUTOR_SCRIPT=$<TARGET_FILE:tutor-script>
                   sh ${PROJECT_SOURCE_DIR}/tests/scripts/run-script.sh ${script})
  set_tests_properties(${name} PROPERTIES LABELS fast)
endfunction()

# tutor_label_tests(label): gives `label` to every test of the calling folder's CMakeLists.txt
# that add_test() made without one. Called at the end of a folder whose tests need a display
# (`window`), tmux (`terminal`), an installation (`package`) or a browser (`web`), so that a new
# test there is kept out of `ctest -L fast` without anyone remembering.
function(tutor_label_tests label)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test ${tests})
    get_test_property(${test} LABELS labels)
    if(NOT labels)
      set_tests_properties(${test} PROPERTIES LABELS ${label})
    endif()
  endforeach()
endfunction()
