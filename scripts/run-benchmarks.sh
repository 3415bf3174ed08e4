#!/usr/bin/env bash
# Builds the benchmarks optimised and prints their tables.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DVELTRO_BUILD_TESTS=OFF
cmake --build build/bench -j"$(nproc)"
for b in build/bench/bench/*; do
    [ -x "$b" ] && [ -f "$b" ] || continue
    echo "== $(basename "$b")"
    "$b" --benchmark_counters_tabular=true "$@"
done
