#!/usr/bin/env bash
# compare.sh [BUILD_DIR] cloud-terms — cloud term bases and the batch
# translation, against budgets (no program does the same work):
#   compare cloud-terms-20000-ms   ours=..ms limit=500ms  20,000 terms in 10 bases from the reply through the
#                                                         editing page: cards filled, TBX copies written, the
#                                                         current card's terms listed, highlighting rebuilt
#   compare cloud-terms-stall-ms   ours=..ms limit=50ms   the longest GUI-thread stall meanwhile
#   compare term-status-noop-ms    ours=..ms limit=1ms    a status answer with nothing new
#   compare cloud-term-add-ms      ours=..ms limit=100ms  an added term: its base's copy rewritten
#   compare batch-translate-tick-ms ours=..ms limit=1ms   the longest tick at 100,000 lines (its thread CPU time)
# ratio > 1: within the budget. Medians of RUNS (default 5).
set -euo pipefail
source "$(dirname "$0")/../compare-common.sh"

build=$(realpath "${1:-build}")
tool=$build/bench/cloud_terms_measure
[ -x "$tool" ] || { echo "no $tool: build with -DKESTRANE_BENCH=ON first" >&2; exit 1; }
runs=${RUNS:-5}
compare_workdir cloud-terms

line() { # NAME OURS LIMIT
    awk -v n="$1" -v o="$2" -v p="$3" \
        'BEGIN { printf "compare %s ours=%.4gms limit=%.4gms ratio=%.2f\n", n, o, p, (o > 0 ? p / o : 0) }'
}
measure() { # WHAT
    for ((run = 0; run < runs; ++run)); do "$tool" "$1" 2>/dev/null; done | median
}
for ((run = 0; run < runs; ++run)); do "$tool" load 2>/dev/null; done > "$work/load.txt"
line cloud-terms-20000-ms "$(awk '{ print $1 }' "$work/load.txt" | median)" 500
line cloud-terms-stall-ms "$(awk '{ print $2 }' "$work/load.txt" | median)" 50
line term-status-noop-ms "$(measure status)" 1
line cloud-term-add-ms "$(measure add)" 100
line batch-translate-tick-ms "$(measure tick)" 1
