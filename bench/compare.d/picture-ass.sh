#!/usr/bin/env bash
# compare.sh [BUILD_DIR] picture-ass — pictures to ASS drawing events. No peer
# converts pictures to drawing lines, so budgets stand as the peer:
#   compare picture2ass-1080p-ms  ours=..ms limit=100ms  a 1920 x 1080 PNG read, fitted to
#                                                        192 x 108 and written as its complete
#                                                        text (20,736 events)
#   compare svg2ass-5000-paths-ms ours=..ms limit=200ms  a 2 MB SVG of 5,000 paths (every
#                                                        path command, style and transform)
#   compare picture-drag-stall-ms ours=..ms limit=50ms   the longest stall of the picture
#                                                        editor's event loop while that SVG
#                                                        is dragged for 2 s
#   compare picture-insert-ms     ours=..ms limit=500ms  OK on a 192 x 144 picture to its
#                                                        27,648 lines shown in the editing
#                                                        page's table of 100,000 lines
#   compare picture-load-stall-ms ours=..ms limit=50ms   the longest stall of the picture
#                                                        editor's event loop while a
#                                                        6000 x 6000 PNG is chosen, decoded
#                                                        and shown
# ratio > 1: we are faster. Values are wall time, medians of RUNS (default
# 5), the five measurements interleaved so that a busy spell of the shared
# machine falls on all of them alike.
set -euo pipefail
source "$(dirname "$0")/../compare-common.sh"

build=$(realpath "${1:-build}")
tool=$build/bench/picture_ass_run
editor=$build/bench/picture_edit_run
for program in "$tool" "$editor"; do
    [ -x "$program" ] || { echo "no $program: cmake --build $build --target $(basename "$program") first" >&2; exit 1; }
done
# The editor's windows need no screen of their own.
export QT_QPA_PLATFORM=offscreen
runs=${RUNS:-5}
compare_workdir picture-ass

line() { # NAME OURS LIMIT
    awk -v n="$1" -v o="$2" -v p="$3" \
        'BEGIN { printf "compare %s ours=%.4gms limit=%.4gms ratio=%.2f\n", n, o, p, (o > 0 ? p / o : 0) }'
}

"$tool" make-png "$work/frame.png"
"$tool" make-svg "$work/paths.svg"
"$tool" make-large-png "$work/large.png"
: > "$work/raster"
: > "$work/svg"
: > "$work/drag"
: > "$work/insert"
: > "$work/load"
for ((run = 0; run < runs; ++run)); do
    read -r ms events < <("$tool" raster "$work/frame.png")
    [ "$events" = 20736 ] || { echo "picture-ass: $events events, not 20736" >&2; exit 1; }
    echo "$ms" >> "$work/raster"
    read -r ms lines < <("$tool" svg "$work/paths.svg" 2>/dev/null)
    [ "$lines" = 5000 ] || { echo "picture-ass: $lines lines, not 5000" >&2; exit 1; }
    echo "$ms" >> "$work/svg"
    read -r ms steps < <("$editor" drag "$work/paths.svg" 2>/dev/null)
    [ "${steps:-0}" -gt 0 ] || { echo "picture-ass: the drag made no step" >&2; exit 1; }
    echo "$ms" >> "$work/drag"
    mkdir -p "$work/page$run"
    read -r ms lines < <("$editor" insert "$work/page$run" 2>/dev/null)
    [ "$lines" = 27648 ] || { echo "picture-ass: $lines lines inserted, not 27648" >&2; exit 1; }
    echo "$ms" >> "$work/insert"
    rm -rf "$work/page$run"
    read -r ms shown < <("$editor" load "$work/large.png" 2>/dev/null)
    [ "${shown:-0}" = 1 ] || { echo "picture-ass: the 6000 x 6000 picture was not shown" >&2; exit 1; }
    echo "$ms" >> "$work/load"
done
line picture2ass-1080p-ms "$(median < "$work/raster")" 100
line svg2ass-5000-paths-ms "$(median < "$work/svg")" 200
line picture-drag-stall-ms "$(median < "$work/drag")" 50
line picture-insert-ms "$(median < "$work/insert")" 500
line picture-load-stall-ms "$(median < "$work/load")" 50
