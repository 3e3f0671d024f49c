#!/usr/bin/env bash
# Runs one libFuzzer target on its corpus.
# usage: tests/fuzz/run_fuzzer.sh TARGET [SECONDS] [extra libFuzzer options]
# TARGET is one of expand_params eval_expression eval_condition script
# array_files client_profile settings_file table_files differential. New inputs the fuzzer finds stay in build-fuzz/corpus/TARGET,
# a crashing input is written to build-fuzz/findings/. Copy a crash into
# tests/fuzz/corpus/TARGET once it is fixed, as a regression case.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=${1:?usage: $0 TARGET [SECONDS]}
seconds=${2:-300}
shift $(($# < 2 ? $# : 2))
tools/install-deps.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)" --target "fuzz_$target"
work="build-fuzz/corpus/$target"
mkdir -p "$work" build-fuzz/findings
exec "build-fuzz/bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -artifact_prefix="build-fuzz/findings/$target-" -print_final_stats=1 "$@" "$work" "tests/fuzz/corpus/$target"
