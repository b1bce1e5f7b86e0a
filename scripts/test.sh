#!/usr/bin/env bash
# Installs what is missing, builds and runs every test; non-zero on any failure.
# Runs without a display: the tests pick SDL's offscreen driver and the null
# graphics and audio back ends themselves.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
cd build
ctest --output-on-failure -j "$(nproc)"
