# Shared build rules: one static library per source folder, precompiled Qt headers,
# warnings on, and one GoogleTest binary per test folder.
#
# What keeps a build short on few cores: unity builds (a target's sources compiled a batch at a
# time, so the headers and templates they share are parsed and instantiated once per batch),
# one precompiled header compiled once for every library and program and one for every test
# binary, moc running for a target without waiting for the libraries it links, and a fast linker
# when one is installed.

set(MC_PCH_HEADER ${CMAKE_SOURCE_DIR}/cmake/pch.h)
set(MC_TEST_PCH_HEADER ${CMAKE_SOURCE_DIR}/cmake/test-pch.h)

option(MC_UNITY_BUILD "Compile each target's sources in batches (unity build)" ON)
if(MC_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
endif()

# A target's moc needs only its own headers: it need not wait until the libraries it links are
# built, which would run the folders' libraries one after the other.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

# mold, else lld, when installed: linking the test binaries against the static libraries is
# several times faster than with the default linker.
include(CheckLinkerFlag)
foreach(linker mold lld)
  check_linker_flag(CXX "-fuse-ld=${linker}" MC_LINKER_${linker})
  if(MC_LINKER_${linker})
    add_link_options(-fuse-ld=${linker})
    break()
  endif()
endforeach()

function(mc_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# The two precompiled headers, each compiled once from an empty source. A target reuses one
# with mc_precompiled_header(<target>) or mc_precompiled_header(<target> TEST). GCC takes a
# precompiled header only where every macro defined on its command line is defined alike, so
# the headers are compiled with Qt's include folders but without the QT_<module>_LIB macros that
# differ between targets (only Qt Test's headers read them, and they are not in the header).
function(mc_add_pch target header)
  add_library(${target} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF POSITION_INDEPENDENT_CODE ON)
  foreach(module Core Gui Widgets)
    target_include_directories(${target} SYSTEM PRIVATE
                               $<TARGET_PROPERTY:Qt6::${module},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  target_compile_definitions(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:QT_NO_DEBUG>)
  target_precompile_headers(${target} PRIVATE ${header})
  mc_warnings(${target})
endfunction()
mc_add_pch(mc_pch ${MC_PCH_HEADER})
mc_add_pch(mc_test_pch ${MC_TEST_PCH_HEADER})
target_link_libraries(mc_test_pch PRIVATE GTest::gtest)

function(mc_precompiled_header target)
  if(ARGV1 STREQUAL "TEST")
    target_precompile_headers(${target} REUSE_FROM mc_test_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM mc_pch)
  endif()
endfunction()

# mc_library(<name> LINK <libs...>): every .cpp/.h below the calling folder.
function(mc_library name)
  cmake_parse_arguments(ARG "" "" "LINK;PRIVATE_LINK" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LINK} PRIVATE ${ARG_PRIVATE_LINK})
  mc_precompiled_header(${name})
  mc_warnings(${name})
endfunction()

# mc_test(<name> LINK <libs...> [FIXTURES <files...>] [BOTH_ENGINES]): one test binary from every
# .cpp of the calling folder, with the shared fixtures of tests/support it names that need more
# than the support library links (they are compiled into each binary that uses them).
# BOTH_ENGINES runs every test a second time, named Odbc.<test>, with its fixtures' databases
# opened through the ODBC session (MC_TEST_ENGINE=odbc, support/TestEngine.h).
function(mc_test name)
  cmake_parse_arguments(ARG "BOTH_ENGINES" "" "LINK;FIXTURES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(TRANSFORM ARG_FIXTURES PREPEND ${CMAKE_SOURCE_DIR}/tests/support/)
  add_executable(${name} ${sources} ${ARG_FIXTURES} ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_link_libraries(${name} PRIVATE test_support ${ARG_LINK})
  mc_precompiled_header(${name} TEST)
  mc_warnings(${name})
  # In a unity batch GCC takes a fixture in an anonymous namespace for one of another file and
  # warns for each test derived from it; the test is in the fixture's own file all the same.
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  if(ARG_BOTH_ENGINES)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "Odbc."
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ENVIRONMENT_MODIFICATION "MC_TEST_ENGINE=set:odbc"
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
endfunction()
