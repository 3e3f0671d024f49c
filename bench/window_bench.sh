#!/usr/bin/env bash
# The window's benchmark under Wine: lines per second of a 50,000-line script
# at delay 0 in Tamrel.exe, with the slot shown and with it hidden. Builds the
# Windows programs in build-win first.
#   bash bench/window_bench.sh [lines]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-win --toolchain cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release -DTAMREL_BENCH=ON >/dev/null
cmake --build build-win -j2 --target Tamrel bench_window_lines >/dev/null
source tools/wine-env.sh
wine reg add "HKCU\\Software\\Wine\\AppDefaults\\Tamrel.exe\\X11 Driver" /v Managed /d N /f >/dev/null 2>&1 || true
wine build-win/bin/bench_window_lines.exe "${1:-50000}" | tr -d '\r'
