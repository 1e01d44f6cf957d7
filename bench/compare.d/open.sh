#!/usr/bin/env bash
# compare.sh [BUILD_DIR] open — the editing page's file operations.
#
# 1. Opening a 100,000-line SRT file the way the page does (preview detection
#    and decoding, reading, parsing, bidi fix, table model in a shown view,
#    render copy, archive) against Aegisub and Subtitle Composer opening it
#    from their command lines. Every program is a whole process under one
#    Xvfb server, timed from its start until it shows a window and its CPU
#    time has stopped growing (at most two ticks in one second); ours,
#    bench/page_files_open, quits by itself when its loop first goes idle.
#    One warm-up run each, then three interleaved runs; medians compared.
# 2. Saving that document (one line edited), against the 300 ms limit.
# 3. The frame index of a 2-hour 25 fps clip, timed inside the program from
#    the dialog's start to the complete table, against the whole process
#    `ffprobe -show_packets` alone on the same file; and the longest stall of
#    the event loop meanwhile. Five interleaved runs: both sides wait on
#    ffprobe, which a busy machine slows.
#
# The peers are for measuring only: make bench-deps installs them.
set -euo pipefail
source "$(dirname "$0")/../compare-common.sh"

build=$(realpath "${1:-build}")
opener=$build/bench/page_files_open
indexer=$build/bench/frame_index_run
generator=$build/bench/table_bench
for program in "$opener" "$indexer" "$generator"; do
    [ -x "$program" ] || { echo "no $program: build with -DKESTRANE_BENCH=ON first" >&2; exit 1; }
done
compare_need Xvfb xdotool ffmpeg ffprobe
aegisub=$(command -v aegisub-3.2 || command -v aegisub || true)
composer=$(command -v subtitlecomposer || true)

compare_workdir open
compare_xvfb

"$generator" --generate "$work" >/dev/null
file=$work/table_100000.srt
[ -n "$aegisub" ] && compare_aegisub_env

programs=(ours)
[ -n "$aegisub" ] && programs+=(aegisub) || compare_missing "aegisub (skipped)"
[ -n "$composer" ] && programs+=(subtitlecomposer) || compare_missing "subtitlecomposer (skipped)"
run() {
    case $1 in
        ours) measure_idle ours "$opener" "$file" ;;
        aegisub) measure_idle aegisub env "${aegisub_env[@]}" "$aegisub" "$file" ;;
        subtitlecomposer) measure_idle subtitlecomposer "$composer" "$file" ;;
    esac
}
for program in "${programs[@]}"; do run "$program" >/dev/null; done
for round in 1 2 3; do
    for program in "${programs[@]}"; do
        echo "$program $(run "$program" | cut -d" " -f1)" >> "$work/results"
    done
done
sed 's/^/# run: /' "$work/results"
ours=$(awk '$1 == "ours" { print $2 }' "$work/results" | median)
for program in "${programs[@]}"; do
    [ "$program" = ours ] && continue
    peer=$(awk -v p="$program" '$1 == p { print $2 }' "$work/results" | median)
    awk -v p="$program" -v o="$ours" -v t="$peer" \
        'BEGIN { printf "compare open-srt-100000-ms ours=%d %s=%d ratio=%.2f\n", o, p, t, t / o }'
done

# Saving: the median of three, in process.
for round in 1 2 3; do
    HOME="$work/home-ours" "$opener" "$file" --save | sed -n 's/^save_ms=\([0-9]*\).*/\1/p'
done > "$work/save"
save=$(median < "$work/save")
awk -v o="$save" 'BEGIN { printf "compare save-srt-100000-ms ours=%d limit=300 ratio=%.2f\n", o, 300 / o }'

# The frame index of a 2-hour clip (180,000 packets of a tiny picture).
clip=$work/two_hours.mp4
ffmpeg -v error -f lavfi -i "color=c=gray:s=32x32:r=25:d=7200" -c:v mpeg4 -g 250 -y "$clip"
: > "$work/index"
: > "$work/probe"
for round in 1 2 3 4 5; do
    start=$(now_ms)
    ffprobe -v error -select_streams v:0 -show_packets -i "$clip" > /dev/null
    echo $(( $(now_ms) - start )) >> "$work/probe"
    # Ours inside the running program: from the dialog's start to a complete
    # table (the program's own start is not part of indexing a video).
    QT_QPA_PLATFORM=offscreen HOME="$work/home-ours" "$indexer" "$clip" > "$work/index.log"
    sed -n 's/^index_ms=\([0-9]*\).*max_stall_ms=\([0-9]*\).*/\1 \2/p' "$work/index.log" >> "$work/index"
done
sed 's/^/# index: /' "$work/index.log"
probe=$(median < "$work/probe")
index=$(awk '{ print $1 }' "$work/index" | median)
stall=$(awk '{ print $2 }' "$work/index" | sort -n | tail -1)
awk -v o="$index" -v t="$probe" \
    'BEGIN { printf "compare frame-index-2h-ms ours=%d ffprobe-show-packets=%d ratio=%.2f\n", o, t, t / o }'
awk -v o="$stall" 'BEGIN { printf "compare frame-index-max-stall-ms ours=%d limit=50 ratio=%.2f\n", o, 50 / (o > 0 ? o : 1) }'
