#!/usr/bin/env bash
# compare.sh [BUILD_DIR] toolbox — the video toolbox's windows against the
# programs that do the same by hand.
#
#   info-2h-ms     the media information page's two reports (JSON and text)
#                  of a two-hour clip, from the file set to both shown,
#                  against two runs of the mediainfo program writing the same
#                  JSON and text
#   info-stall-ms  the longest the page's window could not answer meanwhile
#                  (budget 100 ms)
#   extract-5min-ms   the extraction window copying every stream of a
#                  five-minute clip (video, two audio streams, subtitles),
#                  from the start click to its closing line, against the
#                  same ffmpeg command line by hand
#   convert-5min-ms   the conversion window converting that clip with its
#                  defaults (to MP4), against the same command line by hand
#   cut-10-parts-ms, cut-window-stall-ms   see bench/compare-cut.sh
# The clip is made once with lavfi at a tiny size. The sides run interleaved,
# RUNS times (default 5), and the medians are compared.
set -euo pipefail
source "$(dirname "$0")/../compare-common.sh"

build=$(realpath "${1:-build}")
ours=$build/bench/info_report_run
[ -x "$ours" ] || { echo "no $ours: build the target info_report_run first" >&2; exit 1; }
compare_need ffmpeg mediainfo
runs=${RUNS:-5}
seconds=${SECONDS_OF_VIDEO:-7200}

compare_workdir toolbox
clip=$work/two-hours.mkv
ffmpeg -v error -f lavfi -i "testsrc2=size=64x36:rate=25:duration=$seconds" \
       -f lavfi -i "sine=frequency=440:sample_rate=8000:duration=$seconds" \
       -c:v libx264 -preset ultrafast -g 250 -c:a aac -b:a 16k -y "$clip"

: > "$work/ours"; : > "$work/peer"
for ((run = 0; run < runs; ++run)); do
    QT_QPA_PLATFORM=offscreen "$ours" "$clip" >> "$work/ours"
    start=$(now_ms)
    mediainfo --Output=JSON "$clip" > "$work/peer.json"
    mediainfo "$clip" > "$work/peer.txt"
    echo $(( $(now_ms) - start )) >> "$work/peer"
done

# The stream and conversion windows on a five-minute clip; SKIP_WINDOWS=1 leaves them out.
if [ "${SKIP_WINDOWS:-0}" != 1 ]; then
    window=$build/bench/tool_window_run
    [ -x "$window" ] || { echo "no $window: build the target tool_window_run first" >&2; exit 1; }
    five=$work/five-minutes.mkv
    printf '1\n00:00:01,000 --> 00:00:02,000\nOne\n\n2\n00:04:00,000 --> 00:04:02,000\nTwo\n' > "$work/cues.srt"
    ffmpeg -v error -f lavfi -i "testsrc2=size=160x90:rate=25:duration=300" \
           -f lavfi -i "sine=frequency=440:sample_rate=22050:duration=300" \
           -f lavfi -i "sine=frequency=660:sample_rate=22050:duration=300" -i "$work/cues.srt" \
           -map 0 -map 1 -map 2 -map 3 -c:v libx264 -preset ultrafast -g 25 -c:a aac -b:a 32k -c:s ass \
           -y "$five"
    mkdir -p "$work/by-window" "$work/by-hand"
    : > "$work/extract-ours"; : > "$work/extract-peer"; : > "$work/convert-ours"; : > "$work/convert-peer"
    for ((run = 0; run < runs; ++run)); do
        rm -f "$work/by-window/"* "$work/by-hand/"*
        touch "$work/by-window/.keep" "$work/by-hand/.keep"
        QT_QPA_PLATFORM=offscreen "$window" extract "$five" "$work/by-window" >> "$work/extract-ours"
        start=$(now_ms)
        ffmpeg -i "$five" -c:v copy -map 0:0 -y "$work/by-hand/five-minutes_stream#0.h264" \
               -c:a copy -map 0:1 -y "$work/by-hand/five-minutes_stream#1.aac" \
               -c:a copy -map 0:2 -y "$work/by-hand/five-minutes_stream#2.aac" \
               -c:s copy -map 0:3 -y "$work/by-hand/five-minutes_stream#3.ass" 2>/dev/null
        echo $(( $(now_ms) - start )) >> "$work/extract-peer"

        QT_QPA_PLATFORM=offscreen "$window" convert "$five" "$work/by-window/converted.mp4" >> "$work/convert-ours"
        start=$(now_ms)
        ffmpeg -i "$five" -strict -2 -movflags faststart -y "$work/by-hand/converted.mp4" 2>/dev/null
        echo $(( $(now_ms) - start )) >> "$work/convert-peer"
    done
    for name in extract convert; do
        o=$(median < "$work/$name-ours")
        p=$(median < "$work/$name-peer")
        awk -v n="$name" -v o="$o" -v p="$p" \
            'BEGIN { printf "compare %s-5min-ms ours=%dms ffmpeg=%dms ratio=%.2f\n", n, o, p, (o > 0 ? p / o : 0) }'
    done
fi

ours_ms=$(awk '{ print $1 }' "$work/ours" | median)
stall_ms=$(awk '{ print $2 }' "$work/ours" | median)
peer_ms=$(median < "$work/peer")
awk -v o="$ours_ms" -v p="$peer_ms" \
    'BEGIN { printf "compare info-2h-ms ours=%dms mediainfo=%dms ratio=%.2f\n", o, p, (o > 0 ? p / o : 0) }'
awk -v o="$stall_ms" \
    'BEGIN { printf "compare info-stall-ms ours=%dms limit=100ms ratio=%.2f\n", o, (o > 0 ? 100 / o : 0) }'

source "$(dirname "$0")/../compare-cut.sh"
compare_cut "$build"
