#!/usr/bin/env bash
# compare.sh [BUILD_DIR] queue — the compression queue window
# (bench/queue_run) under a private Xvfb:
#   queue-100-jobs-ms  100 tasks of 2 s 320x240 clips, whole process, against
#                      a shell loop running the same 100 argument lists with
#                      ffmpeg; interleaved, medians of RUNS (default 3)
#   queue-stall-ms     the longest GUI-thread stall during that run, limit 50
#   queue-100-MB       peak memory of the 100-task run against the same run
#                      of 10 tasks (memory must not grow with the queue)
#   add-dir-1000-ms    "Add dir" with pairing over 1,000 videos and 1,000
#                      subtitles, limit 1000
#   drop-200-ms        200 videos with their subtitles dropped at once, limit 1000
set -euo pipefail
source "$(dirname "$0")/../compare-common.sh"

build=$(realpath "${1:-build}")
run=$build/bench/queue_run
[ -x "$run" ] || { echo "no $run: build with -DKESTRANE_BENCH=ON first" >&2; exit 1; }
compare_need ffmpeg Xvfb /usr/bin/time
runs=${RUNS:-3}

compare_workdir queue
compare_xvfb
export HOME=$work/home QT_QPA_PLATFORM=xcb
mkdir -p "$HOME/Documents" "$work/clips100" "$work/clips10"
ffmpeg -v error -f lavfi -i "testsrc2=size=320x240:rate=25:duration=2" \
       -f lavfi -i "sine=frequency=440:duration=2" -c:v libx264 -preset ultrafast -c:a aac -shortest -y "$work/clip.mp4"
for ((i = 0; i < 100; ++i)); do
    cp "$work/clip.mp4" "$work/clips100/$(printf 'clip%03d.mp4' "$i")"
done
for ((i = 0; i < 10; ++i)); do
    cp "$work/clip.mp4" "$work/clips10/$(printf 'clip%03d.mp4' "$i")"
done
"$run" print-args "$work/clips100" 2>/dev/null

# ffmpeg with the NUL-separated argument list of each clip, one after another.
by_hand() {
    local list
    for list in "$1"/*.args; do
        local args=()
        mapfile -d '' args < "$list"
        ffmpeg -nostdin "${args[@]}" || return 1
    done
}
export -f by_hand

: > "$work/ours"; : > "$work/peer"; : > "$work/ten"; : > "$work/stall"
# The sides take turns at going first. Each round starts without the last
# round's outputs: the queue would ask before replacing them.
for ((r = 0; r < runs; ++r)); do
    for side in $( ((r % 2)) && echo "peer ours" || echo "ours peer"); do
        rm -f "$work/clips100/"*_compressed.mp4
        if [ "$side" = ours ]; then
            measure_process bash -c 'exec "$1" run "$2" > "$3"' _ "$run" "$work/clips100" "$work/stall.txt" >> "$work/ours"
            awk '/^stall-ms/ { print $2 }' "$work/stall.txt" >> "$work/stall"
        else
            measure_process bash -c 'by_hand "$1"' _ "$work/clips100" >> "$work/peer"
        fi
    done
    rm -f "$work/clips10/"*_compressed.mp4
    measure_process "$run" run "$work/clips10" >> "$work/ten"
done
ms_of() { awk '{ print $1 * 1000 }' "$1" | median; }
mb_of() { awk '{ print $2 / 1024 }' "$1" | median; }
awk -v o="$(ms_of "$work/ours")" -v p="$(ms_of "$work/peer")" \
    'BEGIN { printf "compare queue-100-jobs-ms ours=%.0f ffmpeg=%.0f ratio=%.3f\n", o, p, p / o }'
stall=$(median < "$work/stall")
awk -v o="$stall" 'BEGIN { printf "compare queue-stall-ms ours=%s limit=50 ratio=%.2f\n", o, 50 / (o > 0 ? o : 1) }'
awk -v o="$(mb_of "$work/ours")" -v p="$(mb_of "$work/ten")" \
    'BEGIN { printf "compare queue-100-MB ours=%.1f tasks10=%.1f ratio=%.3f\n", o, p, p / o }'

# Empty files are enough: the intake looks at names only.
mkdir -p "$work/tree" "$work/drop"
for ((d = 0; d < 10; ++d)); do
    mkdir -p "$work/tree/season$d"
    for ((i = 0; i < 100; ++i)); do
        name=$(printf 'show%d-episode%03d' "$d" "$i")
        : > "$work/tree/season$d/$name.mkv"
        : > "$work/tree/season$d/$name.srt"
    done
done
for ((i = 0; i < 200; ++i)); do
    name=$(printf 'movie%03d' "$i")
    : > "$work/drop/$name.mp4"
    : > "$work/drop/$name.ass"
done
in_process() {
    local r
    for ((r = 0; r < runs; ++r)); do
        "$run" "$1" "$2" 2>/dev/null | awk '/^ms/ { print $2 }'
    done | median
}
add_dir=$(in_process add-dir "$work/tree")
awk -v o="$add_dir" 'BEGIN { printf "compare add-dir-1000-ms ours=%s limit=1000 ratio=%.2f\n", o, 1000 / (o > 0 ? o : 1) }'
drop=$(in_process drop "$work/drop")
awk -v o="$drop" 'BEGIN { printf "compare drop-200-ms ours=%s limit=1000 ratio=%.2f\n", o, 1000 / (o > 0 ? o : 1) }'
