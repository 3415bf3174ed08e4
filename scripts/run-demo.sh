#!/usr/bin/env bash
# The main job: builds the project and runs the headless host with both plug-ins loaded on the
# demo scenario (which logs in, places a remote document in a new document, places it again from
# the Veltro menu and by a drop, prints the stories and logs out). Extra arguments go to the host (for example --driven-clock).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/install-deps.sh
cmake -S . -B build/demo -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRO_BUILD_TESTS=OFF -DVELTRO_BUILD_BENCHMARKS=OFF
cmake --build build/demo -j"$(nproc)"
# The demo's documents and session workspace stay in the build folder.
run="$root/build/demo/demo-run"
mkdir -p "$run"
cd "$run"
exec "$root/build/demo/host/app/veltro-host" --plugins "$root/build/demo/plugins" \
    --workspace "$run/SessionWorkspace.vtdb" "$@" "$root/host/app/scenarios/demo.scn"
