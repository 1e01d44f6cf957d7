# bench/compare-cut.sh — the cutting window's lines of compare.d/toolbox.sh,
# which sources this file and calls compare_cut BUILD after compare_workdir:
#   cut-10-parts-ms      ten stream-copy parts of a ten-minute clip (a key
#                        frame every second) through the cutting window, from
#                        the click on "start cut" to the result line, against
#                        the same ten ffmpeg command lines run by hand one
#                        after another
#   cut-window-stall-ms  the longest the window could not answer while such a
#                        cut ran and the video played (budget 16 ms)
# Both sides write fresh files (the parts of the run before are removed
# first). The sides run interleaved, RUNS times (default 5), and the medians
# are compared.
compare_cut() {
    local build=$1
    local cut=$build/bench/cut_run
    [ -x "$cut" ] || { echo "no $cut: build the target cut_run first" >&2; return 1; }
    compare_need ffmpeg ffprobe xvfb-run
    local runs=${RUNS:-5}
    local dir=$work/cut
    mkdir -p "$dir/ours" "$dir/peer" "$dir/runtime"
    chmod 700 "$dir/runtime"
    ffmpeg -v error -f lavfi -i "testsrc2=size=320x240:rate=25:duration=600" \
           -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=600" \
           -c:v libx264 -preset ultrafast -g 25 -c:a aac -b:a 64k -y "$dir/ours/clip.mp4"
    ln "$dir/ours/clip.mp4" "$dir/peer/clip.mp4"

    # The window's even division: ten parts from 0, the last one ending at
    # the probed duration; times as the window writes them.
    local duration
    duration=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$dir/ours/clip.mp4" \
               | awk '{ printf "%d", $1 * 1000 }')
    awk -v d="$duration" -v n=10 'function t(ms) {
            return sprintf("%02d:%02d:%02d.%03d", int(ms / 3600000), int(ms / 60000) % 60, int(ms / 1000) % 60, ms % 1000) }
        BEGIN { step = int(d / n); a = 0
                for (i = 0; i < n; ++i) { b = (i == n - 1) ? d : a + step; print t(a), t(b), i + 1; a = b } }' \
        > "$dir/parts"

    local run start
    : > "$dir/ours.times"; : > "$dir/peer.times"; : > "$dir/stall.times"
    for ((run = 0; run < runs; ++run)); do
        rm -f "$dir"/ours/clip_part*.mp4
        XDG_RUNTIME_DIR=$dir/runtime xvfb-run -a -s "-screen 0 1920x1080x24" "$cut" "$dir/ours/clip.mp4" 10 \
            2>/dev/null | grep -E '^[0-9]+ [0-9]+$' >> "$dir/ours.times"

        rm -f "$dir"/peer/clip_part*.mp4
        start=$(now_ms)
        while read -r from to part; do
            ffmpeg -ss "$from" -to "$to" -accurate_seek -hide_banner -i "$dir/peer/clip.mp4" -c copy \
                   -avoid_negative_ts 1 -y "$dir/peer/clip_part$part.mp4" 2>> "$dir/peer.log" < /dev/null
        done < "$dir/parts"
        echo $(( $(now_ms) - start )) >> "$dir/peer.times"

        rm -f "$dir"/ours/clip_part*.mp4
        XDG_RUNTIME_DIR=$dir/runtime xvfb-run -a -s "-screen 0 1920x1080x24" "$cut" "$dir/ours/clip.mp4" 10 play \
            2>/dev/null | grep -E '^[0-9]+ [0-9]+$' >> "$dir/stall.times"
    done

    local ours_ms peer_ms stall_ms
    ours_ms=$(awk '{ print $1 }' "$dir/ours.times" | median)
    peer_ms=$(median < "$dir/peer.times")
    stall_ms=$(awk '{ print $2 }' "$dir/stall.times" | median)
    awk -v o="$ours_ms" -v p="$peer_ms" \
        'BEGIN { printf "compare cut-10-parts-ms ours=%dms ffmpeg=%dms ratio=%.2f\n", o, p, (o > 0 ? p / o : 0) }'
    awk -v o="$stall_ms" \
        'BEGIN { printf "compare cut-window-stall-ms ours=%dms limit=16ms ratio=%.2f\n", o, (o > 0 ? 16 / o : 0) }'
}
