# Compiler settings and helpers shared by every folder of the project.
#
# Targets every folder adds to:
#   bmcore          portable core (no <windows.h>), built in every tree
#   bmcore_tests    GoogleTest runner for the core, natively and under Wine
#   bmcore_bench    Google Benchmark runner (plain native tree)
#   platform_tests  GoogleTest runner for our platform layers (win64 tree)
# and, once the handheld program's windows exist, brushmark_lib and
# brushmark_tests (win64 tree).

if(BM_TREE STREQUAL "win64")
  set(BM_WIN32 ON)
else()
  set(BM_WIN32 OFF)
endif()

set(BM_WARNINGS -Wall -Wextra)
add_compile_options(${BM_WARNINGS})

if(BM_WIN32)
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
  # Tests and programs run under Wine in the build tree's own prefix.
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_SOURCE_DIR}/scripts/wine-run --prefix ${CMAKE_BINARY_DIR}/wineprefix)
endif()

if(BM_TREE STREQUAL "native" AND BM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(BM_TREE STREQUAL "fuzz")
  # The core is instrumented for coverage; only the fuzz targets link libFuzzer's main.
  # The undefined-behaviour checks on pointers (null, alignment, bounds, object
  # size, pointer overflow, dynamic types) put a traced comparison on nearly
  # every memory access and halved the inputs a second; AddressSanitizer
  # already stops a bad access, and the native-asan tests keep every check.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined
                      -fno-sanitize=null,alignment,bounds,object-size,pointer-overflow,vptr,function
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# GoogleTest and GoogleMock from Debian's sources, built with our own flags.
if(NOT BM_TREE STREQUAL "fuzz")
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  if(BM_WIN32)
    # mingw's posix threads model is what gtest's own threading expects.
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  endif()
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(t gtest gtest_main gmock gmock_main)
    if(TARGET ${t})
      target_compile_options(${t} PRIVATE -w)
    endif()
  endforeach()
endif()

# One test executable is one CTest test: under Wine a process start costs far
# more than a test case, so each runner runs once and writes a JUnit report
# that scripts/test counts.
function(bm_add_gtest target)
  target_link_libraries(${target} PRIVATE GTest::gmock GTest::gtest_main)
  add_test(NAME ${target}
           COMMAND ${target} --gtest_output=xml:test-reports/${target}.xml
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  if(BM_WIN32)
    # Every Windows runner shares one Wine desktop: a window of one runner
    # taking the activation closes another's dialog, so they run one at a time.
    set_tests_properties(${target} PROPERTIES RESOURCE_LOCK wine_desktop)
  endif()
endfunction()

# Adds portable sources to the core library.
function(bm_core_sources)
  target_sources(bmcore PRIVATE ${ARGN})
endfunction()

# Adds portable tests (run natively and, in the win64 tree, under Wine).
function(bm_core_tests)
  if(TARGET bmcore_tests)
    target_sources(bmcore_tests PRIVATE ${ARGN})
  endif()
endfunction()

# Adds the handheld program's Win32 sources and their window tests.
function(bm_handheld_sources)
  if(TARGET brushmark_lib)
    target_sources(brushmark_lib PRIVATE ${ARGN})
  endif()
endfunction()

function(bm_handheld_tests)
  if(TARGET brushmark_tests)
    target_sources(brushmark_tests PRIVATE ${ARGN})
  endif()
endfunction()

# libFuzzer targets (fuzz tree only): one executable per target, listed in
# BM_FUZZ_TARGETS for scripts/test and scripts/fuzz.
function(bm_fuzz_target name)
  if(BM_TREE STREQUAL "fuzz")
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE bmcore)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
    set_property(GLOBAL APPEND PROPERTY BM_FUZZ_TARGETS ${name})
  endif()
endfunction()

# Google Benchmark sources (plain native tree only), all in one runner,
# bmcore_bench, made by the first folder that has benchmarks.
function(bm_benchmarks)
  if(NOT BM_TREE STREQUAL "native" OR BM_SANITIZE)
    return()
  endif()
  if(NOT TARGET bmcore_bench)
    find_package(benchmark REQUIRED)
    add_executable(bmcore_bench ${ARGN})
    target_link_libraries(bmcore_bench PRIVATE bmcore benchmark::benchmark_main)
  else()
    target_sources(bmcore_bench PRIVATE ${ARGN})
  endif()
endfunction()

# Windows benchmark programs (win64 tree only), run under Wine by
# scripts/winbench, never by the test command. Each links the harness and its main.
function(bm_win_benchmark name)
  if(BM_WIN32)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE bmwinbench)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/winbench)
    set_property(GLOBAL APPEND PROPERTY BM_WIN_BENCHMARKS ${name})
  endif()
endfunction()
