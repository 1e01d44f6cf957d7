#!/usr/bin/env bash
# compare.sh [BUILD_DIR] visual-ass — the visual ASS editing windows on an
# editing page holding 100,000 lines, over a 1080p frame. No peer has these
# windows, so budgets stand as the peer:
#   compare mask-preview-ms ours=..ms limit=16ms  a spin-box step of the mask
#                                                 editor until its new preview
#                                                 is on screen (wall clock:
#                                                 the render runs on its own
#                                                 thread)
# ratio > 1: we are faster. Each of RUNS (default 5) runs of the program
# times five steps, each started with the renderer idle, and gives their
# median; the figure is the median of those.
set -euo pipefail
source "$(dirname "$0")/../compare-common.sh"

build=$(realpath "${1:-build}")
tool=$build/bench/visual_ass_run
[ -x "$tool" ] || { echo "no $tool: cmake --build $build --target visual_ass_run first" >&2; exit 1; }
runs=${RUNS:-5}
compare_workdir visual-ass
mkdir -p "$work/home/Documents"

line() { # NAME OURS LIMIT
    awk -v n="$1" -v o="$2" -v p="$3" \
        'BEGIN { printf "compare %s ours=%.4gms limit=%.4gms ratio=%.2f\n", n, o, p, (o > 0 ? p / o : 0) }'
}

: > "$work/mask"
for ((run = 0; run < runs; ++run)); do
    HOME=$work/home XDG_RUNTIME_DIR=$work/home QT_QPA_PLATFORM=offscreen \
        "$tool" mask-preview 5 2>/dev/null | median >> "$work/mask"
done
line mask-preview-ms "$(median < "$work/mask")" 16
