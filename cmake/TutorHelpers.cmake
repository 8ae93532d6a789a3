# The web page carries no tests of its own build.
if(NOT EMSCRIPTEN)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

# add_tutor_test(name sources... [LIBS libs...]): a GoogleTest executable registered with CTest.
function(add_tutor_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       PROPERTIES ENVIRONMENT "TUTOR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# add_tutor_script_test(name script): runs a tutor-script file; a failed expect fails the test.
function(add_tutor_script_test name script)
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -E env TUTOR_SCRIPT=$<TARGET_FILE:tutor-script>
                   sh ${PROJECT_SOURCE_DIR}/tests/scripts/run-script.sh ${script})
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
