#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every line of the benchmark targets file names a built benchmark and a target that reads, so the benchmark
# table has a figure for each; a line that does not is named with its fault.
set -euo pipefail
build=$(dirname "$TARNWICK_BIN")
if [ ! -d "$build/bench" ]; then
    echo "this build has no benchmarks"
    exit 0
fi
BUILD_DIR=$build "$TARNWICK_SOURCE/scripts/bench.sh" --check

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cat >"$out/targets.txt" <<'LINES'
2 | memory_stream | BM_GrowTo1MiBIn4ByteWrites | time       | < 5 ms     | a good line
2 | memory_stream | BM_Renamed                 | time       | < 5 ms     | a renamed benchmark
2 | nowhere       | BM_Any                     | time       | < 5 ms     | a program that is not built
2 | memory_stream | BM_GrowTo1MiBIn4ByteWrites | time       | about 5 ms | a target in words
3 | main_loop     | BM_IdleMainLoop/1000       | core_share | < 5 %
LINES
if BUILD_DIR=$build BENCH_TARGETS="$out/targets.txt" "$TARNWICK_SOURCE/scripts/bench.sh" --check >"$out/report"; then
    exit 1
fi
grep -q "bench_memory_stream has no benchmark BM_Renamed" "$out/report"
grep -q "bench_nowhere is not built" "$out/report"
grep -q 'the target "about 5 ms" does not read' "$out/report"
grep -q "six columns are needed" "$out/report"
test "$(wc -l <"$out/report")" = 4
