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

ours_ms=$(awk '{ print $1 }' "$work/ours" | median)
stall_ms=$(awk '{ print $2 }' "$work/ours" | median)
peer_ms=$(median < "$work/peer")
awk -v o="$ours_ms" -v p="$peer_ms" \
    'BEGIN { printf "compare info-2h-ms ours=%dms mediainfo=%dms ratio=%.2f\n", o, p, (o > 0 ? p / o : 0) }'
awk -v o="$stall_ms" \
    'BEGIN { printf "compare info-stall-ms ours=%dms limit=100ms ratio=%.2f\n", o, (o > 0 ? 100 / o : 0) }'

source "$(dirname "$0")/../compare-cut.sh"
compare_cut "$build"
