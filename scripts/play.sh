#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
# Only the game, its static configuration and its data archive: the tests and
# benchmarks are built by ./scripts/test.sh.
cmake --build build --target krt krt_static_config krt_data
exec ./build/bin/krt "$@"
