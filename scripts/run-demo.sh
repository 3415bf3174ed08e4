#!/usr/bin/env bash
# The main job: builds the project and runs the demo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/demo -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRO_BUILD_TESTS=OFF -DVELTRO_BUILD_BENCHMARKS=OFF
cmake --build build/demo -j"$(nproc)"
exec build/demo/foundation/foundation-selfcheck
