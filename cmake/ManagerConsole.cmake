# Shared build rules: one static library per source folder, precompiled Qt headers,
# warnings on, and one GoogleTest binary per test folder.

set(MC_PCH_HEADER ${CMAKE_SOURCE_DIR}/cmake/pch.h)

function(mc_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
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
  target_precompile_headers(${name} PRIVATE ${MC_PCH_HEADER})
  mc_warnings(${name})
endfunction()

# mc_test(<name> LINK <libs...> [FIXTURES <files...>]): one test binary from every .cpp of the
# calling folder, with the shared fixtures of tests/support it names that need more than the
# support library links (they are compiled into each binary that uses them).
function(mc_test name)
  cmake_parse_arguments(ARG "" "" "LINK;FIXTURES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(TRANSFORM ARG_FIXTURES PREPEND ${CMAKE_SOURCE_DIR}/tests/support/)
  add_executable(${name} ${sources} ${ARG_FIXTURES} ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_link_libraries(${name} PRIVATE test_support ${ARG_LINK})
  target_precompile_headers(${name} PRIVATE ${MC_PCH_HEADER})
  mc_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
