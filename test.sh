#!/usr/bin/env bash
# Builds everything and runs every test: the native unit and command-line
# tests and the fuzz corpora, all of them again under the address and
# undefined-behaviour sanitizers, the unit and stress tests under the thread
# sanitizer, the editor extension's grammar tests and package (node), and the
# Windows build's tests under Wine.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh native windows node
jobs=$(nproc)

echo "== node packages of the editor extension"
# vscode-textmate, vscode-oniguruma and @vscode/vsce, as the lockfile pins
# them; ctest then runs the grammar's tests and packages the .vsix
# (build/vscode/), and must not skip them. Packaging needs none of the
# packages' install scripts (they fetch vsce's signing tool).
(cd editors/vscode && npm ci --ignore-scripts --no-audit --no-fund)
export TAMREL_REQUIRE_NODE_TESTS=1

echo "== native build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTAMREL_TESTS=ON -DTAMREL_BENCH=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== address and undefined-behaviour sanitizers (unit tests, fuzz corpora)"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ASAN_OPTIONS="detect_stack_use_after_return=1" UBSAN_OPTIONS="print_stacktrace=1" \
    ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "== thread sanitizer"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j"$jobs" --target tamrel_tests tamrel_stress_tests
TSAN_OPTIONS="halt_on_error=1" build-tsan/bin/tamrel_tests --gtest_brief=1
TSAN_OPTIONS="halt_on_error=1" build-tsan/bin/tamrel_stress_tests --gtest_brief=1 --gtest_filter="SlotsStress.*:ClientDies.*"

echo "== Windows build and tests under Wine"
cmake -S . -B build-win --toolchain cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release -DTAMREL_TESTS=ON >/dev/null
cmake --build build-win -j"$jobs"
source tools/wine-env.sh
if ! ctest --test-dir build-win --output-on-failure; then
    # The full output above is long; the failures again, where a reader of
    # the log's end finds them.
    echo "== failures under Wine"
    grep -E -B2 -A6 "^\[  FAILED  \]|: Failure$|exception thrown|Exit code" \
        build-win/Testing/Temporary/LastTest.log | tail -n 120 || true
    exit 1
fi
