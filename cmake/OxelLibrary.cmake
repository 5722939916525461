# oxel_library(NAME [LINKS targets...])
# One static library per folder: every .cpp under the folder except tests/ and fuzz/.
# Its tests/ folder, when it has .cpp files, becomes one test executable NAME_tests: each of
# its tests one ctest test in a process of its own, or with OXEL_TESTS_BY_PROGRAM the program
# split into a few ctest tests, each a share of its tests in one process.
function(oxel_library name)
  cmake_parse_arguments(ARG "" "" "LINKS;TEST_LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  list(FILTER sources EXCLUDE REGEX "/(tests|fuzz)/")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  oxel_unity(${name})
  if(OXEL_FUZZ AND name IN_LIST OXEL_FUZZED_LIBRARIES)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
    oxel_precompile(${name} FUZZED)
  else()
    oxel_precompile(${name})
  endif()
  oxel_tests(${name} LINKS ${ARG_TEST_LINKS})
endfunction()

# oxel_unity(TARGET [BATCH n]): with OXEL_UNITY the target's files are compiled in batches (of
# 16 files, or n), so names in anonymous namespaces, file-local types and using-directives must
# not clash between the files of one library or one test program. The larger a batch, the fewer
# times the headers its files share are read: a test program's files share many, and a batch
# of 32 of them compiles in two thirds of the time four batches of 8 take.
function(oxel_unity target)
  cmake_parse_arguments(ARG "" "BATCH" "" ${ARGN})
  if(NOT ARG_BATCH)
    set(ARG_BATCH 16)
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${OXEL_UNITY} UNITY_BUILD_BATCH_SIZE ${ARG_BATCH})
  if(OXEL_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # gcc takes a batch's files for headers and warns of their classes that use their own
    # private types; each file is compiled once all the same.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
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
  target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_LINKS} testmain GTest::gtest GTest::gmock)
  oxel_unity(${name}_tests BATCH 32)
  oxel_precompile(${name}_tests TESTS)
  if(OXEL_TESTS_BY_PROGRAM)
    # The program's tests in a few processes (one for about every 16 test files, each with
    # whole suites: see testsupport's test main), each on a database of its own with its tests
    # cleaning up after themselves, so that a long program runs on every core. The largest
    # start first; a shard runs far longer than one test: the run's default limit is for
    # single tests.
    list(LENGTH test_sources files)
    math(EXPR shards "(${files} + 15) / 16")
    foreach(shard RANGE 1 ${shards})
      set(test ${name}_tests)
      if(shards GREATER 1)
        set(test ${name}_tests_${shard}of${shards})
      endif()
      math(EXPR index "${shard} - 1")
      add_test(NAME ${test} COMMAND ${name}_tests)
      set_tests_properties(${test} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;OXEL_TEST_SHARDS=${shards};OXEL_TEST_SHARD_INDEX=${index}"
        COST ${files} TIMEOUT 2400)
    endforeach()
  else()
    gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()

# With OXEL_PCH the standard library's, Qt's and the framework's headers that nearly every file
# includes are precompiled once for the whole build, in the target oxel_pch, and once more with
# GoogleTest's for the tests, in oxel_test_pch, and with OXEL_FUZZ once with the fuzzer's
# coverage for the fuzzed libraries, in oxel_fuzz_pch; every library and test program reuses
# one of them. The compiler takes a precompiled header only with the flags it was made with, so
# the tests are compiled position-independent as the libraries are (-fPIC, not -fPIE).
set(OXEL_PCH_HEADERS
    <algorithm> <cstring> <functional> <map> <memory> <string> <vector>
    <QApplication> <QImage> <QPainter> <QWidget>
    [["afxwin.h"]])

# oxel_precompiled_headers(): makes the two targets, once, after Qt and GoogleTest are found.
function(oxel_precompiled_headers)
  if(NOT OXEL_PCH)
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/oxel_pch.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Only the precompiled header: its object is linked nowhere.\n")
  set(donors oxel_pch)
  if(OXEL_TESTS)
    list(APPEND donors oxel_test_pch)
  endif()
  if(OXEL_FUZZ)
    list(APPEND donors oxel_fuzz_pch)
  endif()
  foreach(donor ${donors})
    add_library(${donor} OBJECT ${source})
    # The framework's folders without linking it: afx itself reuses the header.
    target_include_directories(${donor} PRIVATE $<TARGET_PROPERTY:afx,INTERFACE_INCLUDE_DIRECTORIES>)
    target_link_libraries(${donor} PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
    set(headers ${OXEL_PCH_HEADERS})
    if(donor STREQUAL "oxel_test_pch")
      target_link_libraries(${donor} PRIVATE GTest::gtest)
      list(APPEND headers <gtest/gtest.h>)
    elseif(donor STREQUAL "oxel_fuzz_pch")
      target_compile_options(${donor} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
    target_precompile_headers(${donor} PRIVATE ${headers})
  endforeach()
endfunction()

# oxel_precompile(TARGET [TESTS|FUZZED]): with OXEL_PCH, TARGET's C++ files are compiled with
# the shared precompiled header; TESTS takes the tests' one, FUZZED the one made with the
# fuzzer's coverage (a header is only taken with the flags it was made with). Only for targets
# of several files on the framework.
function(oxel_precompile target)
  cmake_parse_arguments(ARG "TESTS;FUZZED" "" "" ${ARGN})
  if(NOT OXEL_PCH)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "[.]cpp$")
  list(LENGTH sources count)
  if(count LESS 3)
    return()
  endif()
  set(donor oxel_pch)
  if(ARG_TESTS)
    set(donor oxel_test_pch)
  elseif(ARG_FUZZED)
    set(donor oxel_fuzz_pch)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${target} PRIVATE -fPIC)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()
