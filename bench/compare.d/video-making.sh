#!/usr/bin/env bash
# compare.sh [BUILD_DIR] video-making — the video making tab against ffmpeg by
# hand.
#
#   burnin-720p-60s-ms   the tab burning an ASS subtitle into a 60-second
#                        1280x720 clip (CRF, its defaults otherwise), from the
#                        click on "start making" to its closing line, under a
#                        private Xvfb, against the very ffmpeg line the tab
#                        ran, by hand (ratio goal 0.97)
#   video-path-typing-stall-ms   the longest the tab could not answer while a
#                        video path is typed one character every 30 ms
#                        (budget 50 ms)
#   video-making-first-show-ms   the tab's first show in a started main
#                        window (bench/tab_first_show; budget 150 ms)
#   faststart-1GiB-ms    the fast-start window rewriting a 1 GiB MOV file
#                        against the same ffmpeg line by hand (goal 0.97)
#   statistics-200-ms    the statistics window computing 200 clips against a
#                        shell loop of ffprobe over them (goal 0.8)
#   statistics-stall-ms  the longest that window could not answer meanwhile
#                        (budget 50 ms)
# SKIP_TOOLS=1 leaves the last three out.
# The sides run interleaved, RUNS times (default 5), and the medians are
# compared.
set -euo pipefail
source "$(dirname "$0")/../compare-common.sh"

build=$(realpath "${1:-build}")
ours=$build/bench/video_making_run
tabs=$build/bench/tab_first_show
[ -x "$ours" ] || { echo "no $ours: build the target video_making_run first" >&2; exit 1; }
compare_need ffmpeg Xvfb
runs=${RUNS:-5}
seconds=${SECONDS_OF_VIDEO:-60}

compare_workdir video-making
compare_xvfb
home=$work/home
mkdir -p "$home/Documents"
export HOME=$home XDG_RUNTIME_DIR=$home

clip=$work/clip720.mp4
ffmpeg -v error -f lavfi -i "testsrc2=size=1280x720:rate=25:duration=$seconds" \
       -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=$seconds" \
       -c:v libx264 -preset ultrafast -c:a aac -shortest -y "$clip"
{
    printf '[Script Info]\nScriptType: v4.00+\nPlayResX: 1280\nPlayResY: 720\n\n[V4+ Styles]\n'
    printf 'Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n'
    printf 'Style: Default,DejaVu Sans,48,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,0,2,10,10,30,1\n\n'
    printf '[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n'
    for ((s = 0; s < seconds; s += 2)); do
        printf 'Dialogue: 0,0:%02d:%02d.00,0:%02d:%02d.80,Default,,0,0,0,,Line number %d of the test\n' \
               $((s / 60)) $((s % 60)) $((s / 60)) $((s % 60 + 1)) "$s"
    done
} > "$work/lines.ass"

: > "$work/burn-ours"; : > "$work/burn-peer"; : > "$work/typing"; rm -f "$work/args"
for ((run = 0; run < runs; ++run)); do
    rm -f "$work/ours.mp4" "$work/hand.mp4"
    # Who goes first alternates, as for the fast start below. The line run
    # by hand is the one the tab printed in the first round (the same every
    # round: only the output differs).
    for side in $( ((run % 2)) && [ -s "$work/args" ] && echo "peer ours" || echo "ours peer"); do
        if [ "$side" = ours ]; then
            "$ours" burnin "$clip" "$work/lines.ass" "$work/ours.mp4" "$work/args" >> "$work/burn-ours" \
                2>"$work/err.txt" || { echo "video_making_run failed:" >&2; tail -5 "$work/err.txt" >&2; exit 1; }
        else
            mapfile -d '' arguments < "$work/args"
            # The same line, writing to a file of our own.
            arguments[${#arguments[@]}-1]=$work/hand.mp4
            start=$(now_ms)
            (cd "$home" && ffmpeg "${arguments[@]}" 2>/dev/null)
            echo $(( $(now_ms) - start )) >> "$work/burn-peer"
        fi
    done
    "$ours" typing "$clip" >> "$work/typing" 2>/dev/null
done
o=$(median < "$work/burn-ours")
p=$(median < "$work/burn-peer")
awk -v o="$o" -v p="$p" \
    'BEGIN { printf "compare burnin-720p-60s-ms ours=%dms ffmpeg=%dms ratio=%.2f\n", o, p, (o > 0 ? p / o : 0) }'
t=$(median < "$work/typing")
awk -v o="$t" 'BEGIN { printf "compare video-path-typing-stall-ms ours=%dms limit=50ms ratio=%.2f\n", o, 50 / (o > 0 ? o : 0.001) }'

if [ "${SKIP_TOOLS:-0}" != 1 ]; then
    big=$work/big.mov
    # Raw pictures fill a gigabyte in seconds; the index is written last.
    ffmpeg -v error -f lavfi -i "testsrc2=size=640x360:rate=25" -frames:v 2331 -c:v rawvideo \
           -pix_fmt uyvy422 -y "$big"
    mkdir -p "$work/clips"
    ffmpeg -v error -f lavfi -i "testsrc2=size=160x90:rate=10:duration=3" \
           -f lavfi -i "sine=frequency=440:sample_rate=8000:duration=3" -c:v libx264 -c:a aac -shortest \
           -y "$work/clips/clip000.mp4"
    for ((i = 1; i < 200; ++i)); do cp "$work/clips/clip000.mp4" "$(printf '%s/clips/clip%03d.mp4' "$work" "$i")"; done
    : > "$work/fast-ours"; : > "$work/fast-peer"; : > "$work/stat-ours"; : > "$work/stat-peer"
    for ((run = 0; run < runs; ++run)); do
        # Who goes first alternates: the gigabyte the other side wrote is
        # still being flushed meanwhile.
        for side in $( ((run % 2)) && echo "peer ours" || echo "ours peer"); do
            if [ "$side" = ours ]; then
                "$ours" faststart "$big" >> "$work/fast-ours" 2>/dev/null
                rm -f "$work/big_faststart.mov"
            else
                start=$(now_ms)
                ffmpeg -i "$big" -vcodec copy -acodec copy -movflags faststart -y "$work/hand.mov" 2>/dev/null
                echo $(( $(now_ms) - start )) >> "$work/fast-peer"
                rm -f "$work/hand.mov"
            fi
        done

        "$ours" statistics "$work/clips" >> "$work/stat-ours" 2>/dev/null
        start=$(now_ms)
        for f in "$work"/clips/*.mp4; do
            ffprobe -v quiet -of json -show_format -show_streams "$f" > /dev/null
        done
        echo $(( $(now_ms) - start )) >> "$work/stat-peer"
    done
    rm -f "$big"
    o=$(median < "$work/fast-ours")
    p=$(median < "$work/fast-peer")
    awk -v o="$o" -v p="$p" \
        'BEGIN { printf "compare faststart-1GiB-ms ours=%dms ffmpeg=%dms ratio=%.2f\n", o, p, (o > 0 ? p / o : 0) }'
    o=$(awk '{ print $1 }' "$work/stat-ours" | median)
    s=$(awk '{ print $2 }' "$work/stat-ours" | median)
    p=$(median < "$work/stat-peer")
    awk -v o="$o" -v p="$p" \
        'BEGIN { printf "compare statistics-200-ms ours=%dms ffprobe=%dms ratio=%.2f\n", o, p, (o > 0 ? p / o : 0) }'
    awk -v o="$s" 'BEGIN { printf "compare statistics-stall-ms ours=%dms limit=50ms ratio=%.2f\n", o, 50 / (o > 0 ? o : 0.001) }'
fi

if [ -x "$tabs" ]; then
    sandbox=()
    [ "$(id -u)" -eq 0 ] && sandbox=(QTWEBENGINE_DISABLE_SANDBOX=1)
    : > "$work/tabs.txt"
    for ((run = 0; run < runs; ++run)); do
        fresh=$(mktemp -d "$work/home-XXXXXX")
        mkdir -p "$fresh/Documents"
        env "${sandbox[@]}" HOME="$fresh" XDG_RUNTIME_DIR="$fresh" timeout 120 "$tabs" >> "$work/tabs.txt" \
            2>"$fresh/output.txt" || { echo "tab_first_show failed:" >&2; tail -5 "$fresh/output.txt" >&2; }
    done
    f=$(awk '$1 == "video-making" { print $2 }' "$work/tabs.txt" | median)
    awk -v o="$f" 'BEGIN { printf "compare video-making-first-show-ms ours=%.1fms limit=150ms ratio=%.2f\n", o, 150 / (o > 0 ? o : 0.001) }'
else
    echo "no $tabs: build the target tab_first_show for video-making-first-show-ms" >&2
fi
