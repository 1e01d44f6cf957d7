#!/usr/bin/env bash
# compare.sh [BUILD_DIR] logo-removal — the logo-removal window against the
# same ffmpeg command line run by hand.
#
#   delogo-720p-60s-ms    a 60-second 720p clip cleaned of one rectangle: the
#                         window's run (GUI under Xvfb, real player, from the
#                         click to the end line) against ffmpeg with the same
#                         arguments (ratio at least 0.97)
#   mask-drag-repaint-ms  a mouse move to the repainted mask editor over a
#                         1080p screenshot (budget 16 ms)
#   logo-open-stall-ms    the longest the window could not answer while the
#                         clip opened: probe and screenshot (budget 50 ms)
# The sides run interleaved, RUNS times (default 5), and medians are compared.
set -euo pipefail
source "$(dirname "$0")/../compare-common.sh"

build=$(realpath "${1:-build}")
ours=$build/bench/logo_removal_run
[ -x "$ours" ] || { echo "no $ours: build the target logo_removal_run first" >&2; exit 1; }
compare_need ffmpeg Xvfb
runs=${RUNS:-5}
seconds=${SECONDS_OF_VIDEO:-60}

compare_workdir logo-removal
compare_xvfb
export HOME=$work/home XDG_RUNTIME_DIR=$work/home
mkdir -p "$HOME/Documents"
clip=$work/clip.mp4
ffmpeg -v error -f lavfi -i "testsrc2=size=1280x720:rate=25:duration=$seconds" \
       -f lavfi -i "sine=frequency=440:duration=$seconds" \
       -vf "drawbox=x=1100:y=40:w=120:h=60:color=white:t=fill" \
       -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest -y "$clip"
ffmpeg -v error -f lavfi -i "testsrc2=size=1920x1080" -frames:v 1 -y "$work/shot.jpg"
filter="delogo=x=1100:y=40:w=120:h=60:enable='between(t,1,3540)'"

: > "$work/ours"; : > "$work/peer"; : > "$work/drag"
for ((run = 0; run < runs; ++run)); do
    # Who goes first alternates: the file the first side wrote is still
    # being flushed while the second runs.
    for side in $( ((run % 2)) && echo "peer ours" || echo "ours peer"); do
        if [ "$side" = ours ]; then
            # A new output each round, or the window would ask before replacing it.
            rm -f "$work/ours.mp4"
            "$ours" run "$clip" "$work/ours.mp4" 2>/dev/null | tail -1 >> "$work/ours"
        else
            start=$(now_ms)
            ffmpeg -v error -i "$clip" -vf "$filter" -c:a copy -y "$work/peer.mp4"
            echo $(( $(now_ms) - start )) >> "$work/peer"
        fi
    done
    "$ours" drag "$work/shot.jpg" 2>/dev/null | tail -1 >> "$work/drag"
done

ours_ms=$(awk '{ print $1 }' "$work/ours" | median)
stall_ms=$(awk '{ print $2 }' "$work/ours" | median)
peer_ms=$(median < "$work/peer")
drag_ms=$(sort -g "$work/drag" | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
awk -v o="$ours_ms" -v p="$peer_ms" \
    'BEGIN { printf "compare delogo-720p-60s-ms ours=%dms ffmpeg=%dms ratio=%.2f\n", o, p, (o > 0 ? p / o : 0) }'
awk -v o="$drag_ms" \
    'BEGIN { printf "compare mask-drag-repaint-ms ours=%.2fms limit=16ms ratio=%.2f\n", o, (o > 0 ? 16 / o : 0) }'
awk -v o="$stall_ms" \
    'BEGIN { printf "compare logo-open-stall-ms ours=%dms limit=50ms ratio=%.2f\n", o, (o > 0 ? 50 / o : 0) }'
