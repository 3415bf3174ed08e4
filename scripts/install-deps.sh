#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, when missing.
set -euo pipefail

packages=(
    build-essential cmake git pkg-config
    libboost-thread-dev zlib1g-dev libcurl4-openssl-dev
    libpython3.11 libpython3.11-dev python3.11 python3-pytest
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    nlohmann-json3-dev libsodium-dev libssl-dev
    clang libclang-rt-14-dev
    rapidjson-dev libsimdjson-dev libexpat1-dev libpugixml-dev libicu-dev
    libcairo2-dev poppler-utils
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
fi
