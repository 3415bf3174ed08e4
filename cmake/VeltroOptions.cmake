# Build options shared by every target of the project.
option(VELTRO_BUILD_TESTS "Build the GoogleTest suites" ON)
option(VELTRO_BUILD_BENCHMARKS "Build the Google Benchmark programs" ON)
option(VELTRO_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
option(VELTRO_NO_SIMD "Build the scalar loops instead of the SSE2 scans (foundation/SimdPolicy.h)" OFF)
if(VELTRO_NO_SIMD)
    add_compile_definitions(VELTRO_NO_SIMD)
endif()
set(VELTRO_SANITIZE "" CACHE STRING "Sanitizers: empty, 'address' (ASan+UBSan) or 'thread' (TSan)")

if(VELTRO_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
elseif(VELTRO_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT VELTRO_SANITIZE STREQUAL "")
    message(FATAL_ERROR "VELTRO_SANITIZE must be empty, 'address' or 'thread'")
endif()

if(VELTRO_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VELTRO_FUZZ needs clang (libFuzzer)")
endif()

# The project's own code builds warning-free; third-party code is not held to it. Under clang
# the locking that foundation/ThreadAnnotations.h declares is checked too (an error, as every
# warning here); g++ has no such analysis and sees the annotations as nothing.
function(veltro_strict target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        target_compile_options(${target} PRIVATE -Wthread-safety)
    endif()
endfunction()

# Every test executable is discovered by CTest, with the samples folder passed in.
function(veltro_add_gtest target)
    add_executable(${target} ${ARGN})
    target_link_libraries(${target} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(${target} PRIVATE VELTRO_SAMPLES_DIR="${VELTRO_SAMPLES_DIR}"
                                                 VELTRO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                 VELTRO_BINARY_DIR="${PROJECT_BINARY_DIR}")
    veltro_strict(${target})
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# Coverage for libFuzzer in every library the targets link.
if(VELTRO_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
