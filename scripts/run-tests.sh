#!/usr/bin/env bash
# Every test: a normal build and an ASan+UBSan build, CTest on both, a TSan build of the
# back-end bridge's tests, then each fuzz target for a short while. Exits non-zero on any
# failure. The clang builds also check the locking annotations (-Wthread-safety, as an error:
# cmake/VeltroOptions.cmake).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)
fuzz_seconds=${VELTRO_FUZZ_SECONDS:-30}

scripts/install-deps.sh

echo "== normal build"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc
cmake --build build/release -j"$jobs"
(cd build/release && ctest --output-on-failure -j"$jobs")

echo "== ASan+UBSan build (clang), with the fuzz targets"
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
      -DVELTRO_SANITIZE=address -DVELTRO_FUZZ=ON -DVELTRO_BUILD_BENCHMARKS=OFF
cmake --build build/asan -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build/asan && ctest --output-on-failure -j"$jobs")

echo "== TSan build (clang), the back-end bridge's tests"
cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
      -DVELTRO_SANITIZE=thread -DVELTRO_BUILD_BENCHMARKS=OFF
cmake --build build/tsan -j"$jobs" --target bridge_tests e2e_tests
# Each program runs all its tests in one process: more threads meet than under CTest.
build/tsan/tests/bridge/bridge_tests
build/tsan/tests/e2e/e2e_tests

echo "== fuzz targets, ${fuzz_seconds} s each"
status=0
while read -r target; do
    [ -n "$target" ] || continue
    corpus="$root/build/asan/fuzz-corpus/$target"
    mkdir -p "$corpus"
    seeds="$root/fuzz/seeds/$target"
    args=("$corpus")
    [ -d "$seeds" ] && args+=("$seeds")
    echo "-- $target"
    if ! "build/asan/fuzz/$target" -max_total_time="$fuzz_seconds" -print_final_stats=1 \
            -artifact_prefix="$root/build/asan/fuzz-" "${args[@]}" >"build/asan/$target.log" 2>&1; then
        echo "FAILED: $target"; tail -n 60 "build/asan/$target.log"; status=1
    else
        grep -E 'stat::number_of_executed_units' "build/asan/$target.log" || true
    fi
done < build/asan/fuzz-targets.txt
exit $status
