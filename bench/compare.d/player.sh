#!/usr/bin/env bash
# compare.sh [BUILD_DIR] player — the player against Debian's mpv program on
# the same one-minute 25 fps clip, both under one Xvfb with Mesa's software
# OpenGL:
#   seek_ms         request to picture shown, median over 3 x 10 seeks to
#                   spread frame times (ours: the swap of the sought frame;
#                   mpv: its "playback-restart" event)
#   paused_cpu_pct  CPU time over 10 paused seconds, percent of one core
#   time_to_paint_ms  ours only: intensiveTimeChanged to the next swap of
#                   the video, against one frame interval (40 ms)
# Then the frame table benchmark at 180,000 records (Google Benchmark, with
# its fitted complexity).
set -euo pipefail
source "$(dirname "$0")/../compare-common.sh"

build=$(realpath "${1:-build}")
latency=$build/bench/player_latency
bench=$build/bench/player_bench
[ -x "$latency" ] || { echo "no $latency: build the benchmarks first" >&2; exit 1; }
compare_need ffmpeg mpv xvfb-run

work=$(mktemp -d "${TMPDIR:-/tmp}/kestrane-compare-XXXXXX")
trap 'rm -rf "$work"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1 XDG_RUNTIME_DIR=$work/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

clip=$work/clip.mkv
ffmpeg -v error -y -f lavfi -i testsrc=size=640x360:rate=25:duration=60 \
    -f lavfi -i sine=frequency=440:duration=60 \
    -c:v libx264 -preset veryfast -g 50 -pix_fmt yuv420p -c:a aac -shortest "$clip"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Only the lines that are numbers: both programs may log on their way.
run() { xvfb-run -a -s "-screen 0 1280x720x24" "$latency" "$clip" "$@" 2>/dev/null | grep -E '^[0-9.]+$' || true; }

: > "$work/ours_seek"; : > "$work/mpv_seek"
for round in 1 2 3; do
    run seek 10 >> "$work/ours_seek"
    run mpv-seek 10 >> "$work/mpv_seek"
done
ours=$(median < "$work/ours_seek"); theirs=$(median < "$work/mpv_seek")
awk -v o="$ours" -v t="$theirs" 'BEGIN { printf "compare player seek_ms ours=%.1f mpv=%.1f ratio=%.2f\n", o, t, t / o }'

: > "$work/ours_idle"; : > "$work/mpv_idle"
for round in 1 2 3; do
    run idle >> "$work/ours_idle"
    run mpv-idle >> "$work/mpv_idle"
done
ours=$(median < "$work/ours_idle"); theirs=$(median < "$work/mpv_idle")
awk -v o="$ours" -v t="$theirs" 'BEGIN {
    r = o > 0 ? t / o : 0
    printf "compare player paused_cpu_pct ours=%.3f mpv=%.3f ratio=%.2f\n", o, t, r }'

ours=$(run paint 50 | median)
awk -v o="$ours" 'BEGIN { printf "compare player time_to_paint_ms ours=%.1f frame_interval=40.0 ratio=%.2f\n", o, 40 / o }'

if [ -x "$bench" ]; then
    "$bench" --benchmark_filter='InsertInOrder|NearestSearch' 2>/dev/null \
        | grep -E '^(InsertInOrder|NearestSearch)' \
        | awk '{ print "frame table: " $0 }'
fi
