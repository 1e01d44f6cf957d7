#!/usr/bin/env bash
# compare.sh [BUILD_DIR] settings — the settings tab and the start page
# against their budgets (the peer column is the limit):
#   settings-page-ms             the page with its shortcut tree built      limit 15
#   shortcut-conflict-ms         one captured key checked against all keys  limit 1
#   shortcut-assign-ms           a key assigned until the editing page's
#                                shortcuts are rebuilt                      limit 16
#   start-page-projects-1000-ms  1,000 recent projects listed               limit 50
#   start-page-reply-ms          a service reply until its rows are shown   limit 16
# Medians of five repetitions inside one process (bench/settings_bench),
# offscreen, with a throw-away HOME for the record store.
set -euo pipefail
source "$(dirname "$0")/../compare-common.sh"

build=$(realpath "${1:-build}")
bench=$build/bench/settings_bench
[ -x "$bench" ] || { echo "no $bench: build with -DKESTRANE_BENCH=ON first" >&2; exit 1; }

compare_workdir settings
mkdir -p "$work/home/Documents"
HOME=$work/home XDG_RUNTIME_DIR=$work/home "$bench" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv > "$work/settings.csv" 2>/dev/null

median_ms() { # the median row's real time (milliseconds) of one benchmark
    awk -F, -v f="\"$1_median\"" '$1 == f || $1 == substr(f, 2, length(f) - 2) { print $3; exit }' "$work/settings.csv"
}
report() { # report NAME BENCHMARK LIMIT
    local ours
    ours=$(median_ms "$2")
    awk -v n="$1" -v o="$ours" -v l="$3" \
        'BEGIN { printf "compare %s ours=%.3f limit=%d ratio=%.2f\n", n, o, l, l / (o > 0 ? o : 0.001) }'
}
report settings-page-ms BM_SettingsPageBuilt 15
report shortcut-conflict-ms BM_ShortcutConflict 1
report shortcut-assign-ms BM_ShortcutAssign 16
report start-page-projects-1000-ms BM_StartPageProjects1000 50
report start-page-reply-ms BM_StartPageReply 16
