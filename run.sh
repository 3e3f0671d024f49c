#!/usr/bin/env bash
# Builds Tamrel (Linux and Windows) and runs the demo script with tamrel-run
# against the simulated desktop, printing what it did.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh native windows
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
cmake -S . -B build-win --toolchain cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-win -j"$(nproc)"
echo "== tamrel-run --vars --trace examples/demo.txt"
build/bin/tamrel-run --vars --trace --delay 20 examples/demo.txt
