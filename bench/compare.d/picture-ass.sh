#!/usr/bin/env bash
# compare.sh [BUILD_DIR] picture-ass — pictures to ASS drawing events. No peer
# converts pictures to drawing lines, so budgets stand as the peer:
#   compare picture2ass-1080p-ms  ours=..ms limit=100ms  a 1920 x 1080 PNG read, fitted to
#                                                        192 x 108 and written as its complete
#                                                        text (20,736 events)
#   compare svg2ass-5000-paths-ms ours=..ms limit=200ms  a 2 MB SVG of 5,000 paths (every
#                                                        path command, style and transform)
# ratio > 1: we are faster. Values are the process's CPU time over the work
# (the machine is shared with builds, whose turns the wall clock would
# count), medians of RUNS (default 5), the two measurements interleaved.
set -euo pipefail
source "$(dirname "$0")/../compare-common.sh"

build=$(realpath "${1:-build}")
tool=$build/bench/picture_ass_run
[ -x "$tool" ] || { echo "no $tool: cmake --build $build --target picture_ass_run first" >&2; exit 1; }
runs=${RUNS:-5}
compare_workdir picture-ass

line() { # NAME OURS LIMIT
    awk -v n="$1" -v o="$2" -v p="$3" \
        'BEGIN { printf "compare %s ours=%.4gms limit=%.4gms ratio=%.2f\n", n, o, p, (o > 0 ? p / o : 0) }'
}

"$tool" make-png "$work/frame.png"
"$tool" make-svg "$work/paths.svg"
: > "$work/raster"
: > "$work/svg"
for ((run = 0; run < runs; ++run)); do
    read -r ms events < <("$tool" raster "$work/frame.png")
    [ "$events" = 20736 ] || { echo "picture-ass: $events events, not 20736" >&2; exit 1; }
    echo "$ms" >> "$work/raster"
    read -r ms lines < <("$tool" svg "$work/paths.svg" 2>/dev/null)
    [ "$lines" = 5000 ] || { echo "picture-ass: $lines lines, not 5000" >&2; exit 1; }
    echo "$ms" >> "$work/svg"
done
line picture2ass-1080p-ms "$(median < "$work/raster")" 100
line svg2ass-5000-paths-ms "$(median < "$work/svg")" 200
