# oxel_library(NAME [LINKS targets...])
# One static library per folder: every .cpp under the folder except tests/ and fuzz/.
# Its tests/ folder, when it has .cpp files, becomes one test executable NAME_tests: each of
# its tests one ctest test in a process of its own, or with OXEL_TESTS_BY_PROGRAM the whole
# program one ctest test.
function(oxel_library name)
  cmake_parse_arguments(ARG "" "" "LINKS;TEST_LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  list(FILTER sources EXCLUDE REGEX "/(tests|fuzz)/")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  # With OXEL_UNITY the files are compiled in batches, so names in anonymous namespaces must
  # differ between the files of a library.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${OXEL_UNITY})
  if(OXEL_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # gcc takes a batch's files for headers and warns of their classes that use their own
    # private types; each file is compiled once all the same.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  oxel_precompile(${name})
  oxel_tests(${name} LINKS ${ARG_TEST_LINKS})
endfunction()

# oxel_tests(NAME [LINKS targets...]): the tests/ folder of the current directory; programs
# and libraries the tests start or load live in tests/helpers/, built by the folder's own
# CMakeLists.txt.
function(oxel_tests name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  if(NOT OXEL_TESTS)
    return()
  endif()
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  list(FILTER test_sources EXCLUDE REGEX "/tests/helpers/")
  if(NOT test_sources)
    return()
  endif()
  add_executable(${name}_tests ${test_sources})
  target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_LINKS} testsupport GTest::gtest GTest::gmock)
  oxel_precompile(${name}_tests TESTS)
  if(OXEL_TESTS_BY_PROGRAM)
    # All the program's tests in one process, on one database, each cleaning up after itself.
    # A whole program runs far longer than one test: the run's default limit is for single tests.
    add_test(NAME ${name}_tests COMMAND ${name}_tests)
    set_tests_properties(${name}_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 2400)
  else()
    gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()

# oxel_precompile(TARGET [TESTS]): with OXEL_PCH, TARGET's C++ files are compiled with the
# standard library's, Qt's and the framework's headers that nearly every file includes
# precompiled; TESTS adds GoogleTest's. Only for targets of several files on the framework.
set(OXEL_PCH_HEADERS
    <algorithm> <cstring> <functional> <map> <memory> <string> <vector>
    <QApplication> <QImage> <QPainter> <QWidget>
    [["afxwin.h"]])
function(oxel_precompile target)
  cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
  if(NOT OXEL_PCH)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "[.]cpp$")
  list(LENGTH sources count)
  if(count LESS 3)
    return()
  endif()
  set(headers ${OXEL_PCH_HEADERS})
  if(ARG_TESTS)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
