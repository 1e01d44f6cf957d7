#!/usr/bin/env bash
# compare.sh [BUILD_DIR] mix — compare-and-mix over two 100,000-line sides,
# each row operation at the top of the left side to the next paint (insert,
# undo, redo, remove; mix_row_measure). No peer has this tool, so the budget
# of one frame stands as the peer:
#   compare mix-row-op-ms   ours=..ms limit=16ms   the slowest of the four
#   compare mix-load-ms     ours=..ms              reading and showing both sides
#   compare mix-load-stall-ms ours=..ms limit=16ms the longest the window was
#                                                  held meanwhile
# Values are medians of RUNS (default 5).
set -euo pipefail
source "$(dirname "$0")/../compare-common.sh"

build=$(realpath "${1:-build}")
tool=$build/bench/mix_row_measure
[ -x "$tool" ] || { echo "no $tool: build with -DKESTRANE_BENCH=ON first" >&2; exit 1; }
runs=${RUNS:-5}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
compare_workdir mix

: > "$work/runs"
for ((run = 0; run < runs; ++run)); do "$tool" 2>/dev/null >> "$work/runs"; done
o=$(awk '{ print $6 }' "$work/runs" | median)
awk -v o="$o" 'BEGIN { printf "compare mix-row-op-ms ours=%.4gms limit=16ms ratio=%.2f\n", o, (o > 0 ? 16 / o : 0) }'
o=$(awk '{ print $1 }' "$work/runs" | median)
awk -v o="$o" 'BEGIN { printf "compare mix-load-ms ours=%.4gms\n", o }'
o=$(awk '{ print $7 }' "$work/runs" | median)
awk -v o="$o" 'BEGIN { printf "compare mix-load-stall-ms ours=%.4gms limit=16ms ratio=%.2f\n", o, (o > 0 ? 16 / o : 0) }'
