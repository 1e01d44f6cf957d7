#!/usr/bin/env bash
# compare.sh [BUILD_DIR] visual-ass — the visual line editor on a document of
# 100,000 lines over a 1920 x 1080 frame (bench/visual_ass_run, offscreen, the
# fonts the renderer tests pin). No peer edits a line this way, so budgets
# stand as the peer:
#   compare visual-drag-repaint-ms ours=..ms limit=16ms  a mouse move of a position drag
#                                                         (its commit and undo push) until
#                                                         the overlay has painted again
#   compare visual-frame-ms        ours=..ms limit=16ms  a warm frame request as the editor
#                                                         sends it (the script cut to the lines
#                                                         on screen, rendered at the overlay's
#                                                         960 x 540 over the 1080p screenshot)
#                                                         until its image is back
#   compare visual-drag-stall-ms   ours=..ms limit=50ms  the longest GUI stall during a 2 s
#                                                         drag, one move every 16 ms
#   compare mask-preview-ms        ours=..ms limit=16ms  a spin-box step of the mask editor until
#                                                         its new preview is on screen (wall clock:
#                                                         the render runs on its own thread;
#                                                         bench/mask_preview_run)
# ratio > 1: within the budget. Medians of RUNS (default 5), interleaved.
set -euo pipefail
source "$(dirname "$0")/../compare-common.sh"

build=$(realpath "${1:-build}")
tool=$build/bench/visual_ass_run
[ -x "$tool" ] || { echo "no $tool: cmake --build $build --target visual_ass_run first" >&2; exit 1; }
masktool=$build/bench/mask_preview_run
[ -x "$masktool" ] || { echo "no $masktool: cmake --build $build --target mask_preview_run first" >&2; exit 1; }
runs=${RUNS:-5}
compare_workdir visual-ass

line() { # NAME OURS LIMIT
    awk -v n="$1" -v o="$2" -v p="$3" \
        'BEGIN { printf "compare %s ours=%.4gms limit=%.4gms ratio=%.2f\n", n, o, p, (o > 0 ? p / o : 0) }'
}

cat > "$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>$work/fontcache</cachedir></fontconfig>
CONF
mkdir -p "$work/home/Documents"
measure() {
    HOME=$work/home XDG_RUNTIME_DIR=$work/home FONTCONFIG_FILE=$work/fonts.conf QT_QPA_PLATFORM=offscreen \
        "$tool" "$1" 2>/dev/null | tail -1
}
: > "$work/repaint"
: > "$work/frame"
: > "$work/stall"
: > "$work/mask"
for ((run = 0; run < runs; ++run)); do
    measure repaint >> "$work/repaint"
    measure frame >> "$work/frame"
    measure stall >> "$work/stall"
    HOME=$work/home XDG_RUNTIME_DIR=$work/home QT_QPA_PLATFORM=offscreen \
        "$masktool" mask-preview 5 2>/dev/null | median >> "$work/mask"
done
line visual-drag-repaint-ms "$(median < "$work/repaint")" 16
line visual-frame-ms "$(median < "$work/frame")" 16
line visual-drag-stall-ms "$(median < "$work/stall")" 50
line mask-preview-ms "$(median < "$work/mask")" 16
