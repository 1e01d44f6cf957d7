#!/usr/bin/env bash
# compare.sh [BUILD_DIR] checks — the 39 quality checks over a 100,000-line
# bilingual document. No peer runs these checks, so budgets stand as the peer:
#   compare checks-39-100000-ms ours=..ms limit=300ms   all 39 at their defaults, to the hit list
#   compare checks-20-100000-ms ours=..ms limit=1000ms  the language detection check alone
#   compare checks-stall-ms     ours=..ms limit=100ms   the longest pause of the GUI thread
#                                                       from "Check" to the filled result list
#   compare reverse-check-100000-ms ours=..ms limit=200ms  the reverse check opened over
#                                                       100,000 lines, all listed, to its first paint
# ratio > 1: we are faster. Values are medians of RUNS (default 5).
set -euo pipefail
source "$(dirname "$0")/../compare-common.sh"

build=$(realpath "${1:-build}")
tool=$build/bench/checks_measure
[ -x "$tool" ] || { echo "no $tool: build with -DKESTRANE_BENCH=ON first" >&2; exit 1; }
runs=${RUNS:-5}
# The measuring program is a widgets program; no screen is needed.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
compare_workdir checks

line() { # NAME OURS LIMIT
    awk -v n="$1" -v o="$2" -v p="$3" \
        'BEGIN { printf "compare %s ours=%.4gms limit=%.4gms ratio=%.2f\n", n, o, p, (o > 0 ? p / o : 0) }'
}

for mode in all detect; do
    : > "$work/$mode"
    for ((run = 0; run < runs; ++run)); do "$tool" "$mode" 2>/dev/null | awk '{ print $1 }' >> "$work/$mode"; done
done
line checks-39-100000-ms "$(median < "$work/all")" 300
line checks-20-100000-ms "$(median < "$work/detect")" 1000

: > "$work/stall"
for ((run = 0; run < runs; ++run)); do
    "$tool" stall 2>/dev/null | awk '{ print $2 }' >> "$work/stall"
done
line checks-stall-ms "$(median < "$work/stall")" 100

: > "$work/reverse"
for ((run = 0; run < runs; ++run)); do
    "$tool" reverse 2>/dev/null | awk '{ print $1 }' >> "$work/reverse"
done
line reverse-check-100000-ms "$(median < "$work/reverse")" 200
