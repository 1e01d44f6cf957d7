#!/usr/bin/env bash
# compare.sh [BUILD_DIR] concat — the concatenation, mux and joining windows
# (bench/concat_tools_run) as whole processes:
#   concat-3x60s-ms          three 60 s clips, the first with a subtitle, joined
#                            through the queue window, against the same argument
#                            list run by hand (peer ffmpeg)
#   mux-10min-ms             a 10 min video and an audio track delayed by 1.5 s
#                            muxed into MKV through the mux window, against ffmpeg
#   concat-open-20-inputs-ms a stored task of 20 inputs opened for Modify, until
#                            painted, limit 300
#   join-100-rows-ms         100 rows joined, click to written file, limit 1000
#   join-stall-ms            the longest GUI stall of that join, limit 100
# Interleaved, medians of RUNS (default 5). HOME is a folder of the run, so the
# engine's cache copies go nowhere else.
set -euo pipefail
source "$(dirname "$0")/../compare-common.sh"

build=$(realpath "${1:-build}")
run=$build/bench/concat_tools_run
[ -x "$run" ] || { echo "no $run: build with -DKESTRANE_BENCH=ON first" >&2; exit 1; }
compare_need ffmpeg ffprobe /usr/bin/time
runs=${RUNS:-5}

compare_workdir concat
export HOME=$work/home QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME/Documents/Quorvel"
clips=()
for ((i = 0; i < 3; ++i)); do
    clips+=("$work/clip$i.mp4")
    ffmpeg -v error -f lavfi -i "testsrc2=size=1280x720:rate=25:duration=60" \
           -f lavfi -i "sine=frequency=$((440 + 110 * i)):duration=60" -c:v libx264 -preset ultrafast -c:a aac \
           -shortest -y "${clips[$i]}"
done
srt=$work/clip0.srt
for ((i = 0; i < 30; ++i)); do
    printf '%d\n00:00:%02d,000 --> 00:00:%02d,500\nLine %d of the burnt subtitle\n\n' \
        $((i + 1)) $((i * 2)) $((i * 2 + 1)) $((i + 1))
done > "$srt"
long=$work/long.mp4
ffmpeg -v error -f lavfi -i "testsrc2=size=1280x720:rate=25:duration=600" \
       -f lavfi -i "sine=frequency=440:duration=600" -c:v libx264 -preset ultrafast -c:a aac -shortest -y "$long"
tone=$work/tone.m4a
ffmpeg -v error -f lavfi -i "sine=frequency=660:duration=600" -c:a aac -y "$tone"
short=$work/short.mp4
ffmpeg -v error -f lavfi -i "testsrc2=size=320x240:rate=10:duration=2" -c:v libx264 -preset ultrafast -y "$short"
# A video per row, as the pieces of a cut video are: each is probed.
mkdir -p "$work/rows"
for ((i = 0; i < 100; ++i)); do ln "$short" "$work/rows/short$i.mp4"; done

"$run" print-concat "$work/peer-concat.mp4" "$srt" "${clips[@]}"
"$run" print-mux "$work/peer-mux.mkv" "$long" "$tone"

# ffmpeg with the NUL-separated argument list of a file.
by_hand() {
    local args=()
    mapfile -d '' args < "$1"
    ffmpeg -nostdin "${args[@]}"
}
export -f by_hand

: > "$work/ours-concat"; : > "$work/peer-concat"; : > "$work/ours-mux"; : > "$work/peer-mux"
# Each run writes a new file: replacing the last run's (which frees its
# blocks) is not part of the work measured, on either side.
for ((r = 0; r < runs; ++r)); do
    rm -f "$work"/ours-concat.mp4 "$work"/peer-concat.mp4 "$work"/ours-mux.mkv "$work"/peer-mux.mkv
    # Who goes first alternates: the files the first side wrote are still
    # being flushed while the second runs.
    for side in $( ((r % 2)) && echo "peer ours" || echo "ours peer"); do
        if [ "$side" = ours ]; then
            measure_process "$run" concat "$work/ours-concat.mp4" "$srt" "${clips[@]}" >> "$work/ours-concat"
        else
            measure_process bash -c 'by_hand "$1"' _ "$work/peer-concat.mp4.args" >> "$work/peer-concat"
        fi
    done
    for side in $( ((r % 2)) && echo "peer ours" || echo "ours peer"); do
        if [ "$side" = ours ]; then
            measure_process "$run" mux "$work/ours-mux.mkv" "$long" "$tone" >> "$work/ours-mux"
        else
            measure_process bash -c 'by_hand "$1"' _ "$work/peer-mux.mkv.args" >> "$work/peer-mux"
        fi
    done
done
ms_of() { awk '{ print $1 * 1000 }' "$1" | median; }
for name in concat:concat-3x60s-ms mux:mux-10min-ms; do
    key=${name%%:*}
    awk -v o="$(ms_of "$work/ours-$key")" -v p="$(ms_of "$work/peer-$key")" -v n="${name#*:}" \
        'BEGIN { printf "compare %s ours=%.0f ffmpeg=%.0f ratio=%.3f\n", n, o, p, p / o }'
done

limit_line() { # NAME OURS LIMIT
    awk -v n="$1" -v o="$2" -v l="$3" 'BEGIN { printf "compare %s ours=%s limit=%s ratio=%.2f\n", n, o, l, l / (o > 0 ? o : 1) }'
}
: > "$work/open"; : > "$work/join"; : > "$work/stall"
for ((r = 0; r < runs; ++r)); do
    "$run" open 20 "$short" | awk '/^open-ms/ { print $2 }' >> "$work/open"
    "$run" join 100 "$work/joined.srt" "$srt" "$work/rows/short%1.mp4" > "$work/join.txt"
    awk '/^join-ms/ { print $2 }' "$work/join.txt" >> "$work/join"
    awk '/^stall-ms/ { print $2 }' "$work/join.txt" >> "$work/stall"
    rm -f "$work/joined.srt"
done
limit_line concat-open-20-inputs-ms "$(median < "$work/open")" 300
limit_line join-100-rows-ms "$(median < "$work/join")" 1000
limit_line join-stall-ms "$(median < "$work/stall")" 100
