# The web page carries no tests of its own build.
if(NOT EMSCRIPTEN)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

# add_tutor_test(name sources... [LIBS libs...]): a GoogleTest executable whose tests are
# registered with CTest, labelled `fast`: a unit test needs no display, terminal or real disk.
function(add_tutor_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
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

# add_tutor_library(name DIRS dirs... DEPS libs...): a static library of every .cpp in the given
# folders; an interface library while the folders hold no sources yet.
function(add_tutor_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB dir_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
