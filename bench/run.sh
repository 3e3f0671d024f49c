#!/usr/bin/env bash
# The benchmarks in one command: installs what they need, builds a Release
# build in build-bench, runs every benchmark in the cached and the literal
# mode and prints the table (also left in build-bench/bench/results.md).
#   bash bench/run.sh [--readme]    (--readme: the table replaces the README's)
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $# -gt 1 || ( $# -eq 1 && $1 != --readme ) ]]; then
    echo "usage: bash bench/run.sh [--readme]" >&2
    exit 2
fi

if [[ $(id -u) -eq 0 ]]; then
    bash tools/install-deps.sh bench
else
    for tool in cmake g++ lua5.4 python3; do
        command -v "$tool" >/dev/null || { echo "bench: $tool is missing; run as root to install it" >&2; exit 1; }
    done
fi

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTAMREL_BENCH=ON -DTAMREL_TESTS=OFF >/dev/null
cmake --build build-bench -j2 --target tamrel-run tamrel_bench bench_idle_cpu bench_idle_memory \
    bench_wait_overshoot bench_start >/dev/null
if [[ ${1:-} == --readme ]]; then
    python3 bench/run_benchmarks.py build-bench --readme README.md
else
    python3 bench/run_benchmarks.py build-bench
fi
