#!/usr/bin/env bash
# compare.sh [BUILD_DIR] encoder — video jobs through FFmpegWork
# (bench/encoder_job_run) against the same argument lists run by hand:
#   job-60s-720p-ms     a 60 s 1280x720 clip with an SRT burnt in, scaled to
#                       640x360, one pass; whole process against ffmpeg
#   two-pass-60s-ms     the same job in two passes against the two lists
#                       run one after the other
#   job-start-stall-ms  the longest GUI-thread stall from start() to the
#                       first progress, limit 50
#   progress-stall-ms   the longest stall while three jobs report at once
#                       into three log views, limit 16
# Interleaved, medians of RUNS (default 5). HOME is a folder of the run, so
# the cache copies go nowhere else.
set -euo pipefail
source "$(dirname "$0")/../compare-common.sh"

build=$(realpath "${1:-build}")
run=$build/bench/encoder_job_run
[ -x "$run" ] || { echo "no $run: build with -DKESTRANE_BENCH=ON first" >&2; exit 1; }
compare_need ffmpeg /usr/bin/time
runs=${RUNS:-5}

compare_workdir encoder
export HOME=$work/home QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME/Documents/Quorvel"
clip=$work/clip.mp4
srt=$work/clip.srt
ffmpeg -v error -f lavfi -i "testsrc2=size=1280x720:rate=25:duration=60" \
       -f lavfi -i "sine=frequency=440:duration=60" -c:v libx264 -preset ultrafast -c:a aac -shortest -y "$clip"
for ((i = 0; i < 30; ++i)); do
    printf '%d\n00:00:%02d,000 --> 00:00:%02d,500\nLine %d of the burnt subtitle\n\n' \
        $((i + 1)) $((i * 2)) $((i * 2 + 1)) $((i + 1))
done > "$srt"

"$run" print-job "$clip" "$srt" "$work/peer-job.mp4"
"$run" print-two-pass "$clip" "$srt" "$work/peer-two.mp4"

# ffmpeg with the NUL-separated argument list of each file, one after another.
by_hand() {
    local list
    for list in "$@"; do
        local args=()
        mapfile -d '' args < "$list"
        ffmpeg -nostdin "${args[@]}" || return 1
    done
}
export -f by_hand

: > "$work/ours-job"; : > "$work/peer-job"; : > "$work/ours-two"; : > "$work/peer-two"
for ((r = 0; r < runs; ++r)); do
    measure_process "$run" job "$clip" "$srt" "$work/ours-job.mp4" >> "$work/ours-job"
    measure_process bash -c 'by_hand "$1"' _ "$work/peer-job.mp4.1" >> "$work/peer-job"
    measure_process "$run" two-pass "$clip" "$srt" "$work/ours-two.mp4" >> "$work/ours-two"
    measure_process bash -c 'by_hand "$1" "$2"' _ "$work/peer-two.mp4.1" "$work/peer-two.mp4.2" >> "$work/peer-two"
done
ms_of() { awk '{ print $1 * 1000 }' "$1" | median; }
for name in job:job-60s-720p-ms two:two-pass-60s-ms; do
    key=${name%%:*}
    awk -v o="$(ms_of "$work/ours-$key")" -v p="$(ms_of "$work/peer-$key")" -v n="${name#*:}" \
        'BEGIN { printf "compare %s ours=%.0f ffmpeg=%.0f ratio=%.3f\n", n, o, p, p / o }'
done

stall_of() {
    local mode=$1 out=$2 r
    for ((r = 0; r < runs; ++r)); do
        "$run" "$mode" "$clip" "$srt" "$out" | awk '/^stall-ms/ { print $2 }'
    done | median
}
start_stall=$(stall_of start-stall "$work/stall.mp4")
awk -v o="$start_stall" 'BEGIN { printf "compare job-start-stall-ms ours=%s limit=50 ratio=%.2f\n", o, 50 / (o > 0 ? o : 1) }'
progress_stall=$(stall_of progress-stall "$work/three")
awk -v o="$progress_stall" 'BEGIN { printf "compare progress-stall-ms ours=%s limit=16 ratio=%.2f\n", o, 16 / (o > 0 ? o : 1) }'
