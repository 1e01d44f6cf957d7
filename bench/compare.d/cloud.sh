#!/usr/bin/env bash
# compare.sh [BUILD_DIR] cloud — the GUI-thread work of a cloud task against
# its budgets (no peer program does this work):
#   compare push-subs-2000-ms ours=..ms limit=20 ratio=R    building one push of 2,000 lines
#   compare cloud-combine-ms  ours=..ms limit=50 ratio=R    the render copy of 20 parts x 500 lines
set -euo pipefail
source "$(dirname "$0")/../compare-common.sh"

build=$(realpath "${1:-build}")
bench=$build/bench/cloud_bench
[ -x "$bench" ] || { echo "no $bench: build with -DKESTRANE_BENCH=ON first" >&2; exit 1; }
median_ms() {
    "$bench" --benchmark_filter="^$1\$" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_format=csv 2>/dev/null | awk -F, '/_median/ { printf "%.2f", $3 }'
}
report() {
    local name=$1 ours=$2 limit=$3
    echo "compare $name ours=${ours}ms limit=$limit ratio=$(awk -v o="$ours" -v l="$limit" 'BEGIN { printf "%.2f", l / o }')"
}
report push-subs-2000-ms "$(median_ms BM_PushLines2000)" 20
report cloud-combine-ms "$(median_ms BM_CombineVersion)" 50
