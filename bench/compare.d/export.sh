#!/usr/bin/env bash
# compare.sh [BUILD_DIR] export — batch conversion, the timeline feed and the
# multi-language export against what a user would otherwise run.
#
#   batch-1000-ass-srt-ms  1,000 bilingual ASS scripts (600 events, ~75 KB
#                          each) to SRT: ours one process over the batch core
#                          (batch_convert_run), the peer one ffmpeg per file
#                          (ffmpeg -y -i F.ass F.srt); interleaved, RUNS times
#                          (default 3), medians of wall time
#   batch-peak-MB          our peak resident memory over 1,000 files against
#                          the same run over 100 (flat: a ratio near 1)
#   feed-120min-s, -MB     "Generate waves" of a 2-hour film into a timeline
#                          panel (extraction, waveform and spectrogram, both
#                          pictures loaded; timeline_feed_run), against the
#                          spectrogram command alone on the extracted audio
#                          (ffmpeg ... showspectrumpic); wall time and peak
#                          resident memory (of the largest process)
#   feed-stall-ms          the longest event-loop hold over a generation
#                          stopped early and a full one, limit 50
#   export-multi-100000-ms 100,000 bilingual lines as 10 versions (Traditional
#                          rows included) packed into a zip, against the 10
#                          single-file exports of the document (in process,
#                          multi_export_run; medians of RUNS)
#   export-multi-stall-ms  the longest event-loop hold of the dialog's run, limit 50
# FEED_SECONDS (default 7200) sets the film's length; BATCH_FILES (default
# 1000) the batch size.
set -euo pipefail
source "$(dirname "$0")/../compare-common.sh"

build=$(realpath "${1:-build}")
batch=$build/bench/batch_convert_run
multi=$build/bench/multi_export_run
feed=$build/bench/timeline_feed_run
for program in "$batch" "$multi" "$feed" "$build/bin/audiowaveform"; do
    [ -x "$program" ] || { echo "no $program: build with -DKESTRANE_BENCH=ON first" >&2; exit 1; }
done
compare_need ffmpeg ffprobe bsdtar /usr/bin/time
runs=${RUNS:-3}
files=${BATCH_FILES:-1000}
seconds=${FEED_SECONDS:-7200}

compare_workdir export
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/home
mkdir -p "$HOME/.config" "$HOME/Documents"
chmod 700 "$HOME"
export QT_QPA_PLATFORM=offscreen
export PATH=$build/bin:$PATH

# --- batch conversion -------------------------------------------------------
mkdir -p "$work/batch" "$work/batch100"
"$batch" --generate "$work/batch" "$files"
for f in $(ls "$work/batch" | head -100); do cp "$work/batch/$f" "$work/batch100/"; done
ffmpeg_loop() {
    local f
    for f in "$1"/*.ass; do
        ffmpeg -v error -y -i "$f" "$2/$(basename "${f%.ass}").srt" || return 1
    done
}
export -f ffmpeg_loop
: > "$work/batch.ours"; : > "$work/batch.peer"; : > "$work/batch.100"
for ((run = 0; run < runs; ++run)); do
    rm -rf "$work/out"; mkdir "$work/out"
    measure_process "$batch" "$work/batch" "$work/out" >> "$work/batch.ours"
    rm -rf "$work/out"; mkdir "$work/out"
    measure_process bash -c 'ffmpeg_loop "$0" "$1"' "$work/batch" "$work/out" >> "$work/batch.peer"
    rm -rf "$work/out"; mkdir "$work/out"
    measure_process "$batch" "$work/batch100" "$work/out" >> "$work/batch.100"
done
rm -rf "$work/out" "$work/batch" "$work/batch100"

ms_of() { awk '{ print $1 * 1000 }' "$1" | median; }
mb_of() { awk '{ print $2 / 1024 }' "$1" | median; }
o=$(ms_of "$work/batch.ours"); p=$(ms_of "$work/batch.peer")
awk -v o="$o" -v p="$p" -v n="$files" \
    'BEGIN { printf "compare batch-%d-ass-srt-ms ours=%.0f ffmpeg-loop=%.0f ratio=%.2f\n", n, o, p, p / o }'
o=$(mb_of "$work/batch.ours"); p=$(mb_of "$work/batch.100")
awk -v o="$o" -v p="$p" 'BEGIN { printf "compare batch-peak-MB ours=%.1f ours-100-files=%.1f ratio=%.2f\n", o, p, p / o }'

# --- the timeline feed ------------------------------------------------------
film=$work/film.mkv
ffmpeg -v error -f lavfi -i "color=c=black:s=64x36:r=1:d=$seconds" \
       -f lavfi -i "sine=frequency=220:sample_rate=48000:duration=$seconds" \
       -f lavfi -i "anoisesrc=sample_rate=48000:amplitude=0.1:duration=$seconds" \
       -filter_complex "[1][2]amix=inputs=2,volume=2,pan=stereo|c0=c0|c1=c0[a]" \
       -map 0:v -map "[a]" -c:v mpeg4 -c:a aac -b:a 96k -shortest -y "$film"
width=$(( seconds * 50 ))
: > "$work/feed.ours"; : > "$work/feed.peer"; : > "$work/feed.lines"
for ((run = 0; run < runs; ++run)); do
    rm -rf "$work/feedwork"; mkdir "$work/feedwork"
    /usr/bin/time -f '%e %M' -o "$work/time.txt" "$feed" "$film" "$work/feedwork" \
        >> "$work/feed.lines" 2>"$work/err.txt" || { echo "failed: $feed" >&2; tail -5 "$work/err.txt" >&2; exit 1; }
    cat "$work/time.txt" >> "$work/feed.ours"
    # The peer's input is the audio as the feed extracts it.
    ffmpeg -v error -i "$film" -vn -acodec flac -ar 16000 -map 0:a:0 -y "$work/peer.flac"
    measure_process ffmpeg -v error -i "$work/peer.flac" -lavfi \
        "showspectrumpic=s=${width}x128:scale=lin:color=rainbow:legend=0" -vframes 1 -y "$work/peer.png" \
        >> "$work/feed.peer"
    rm -f "$work/peer.flac" "$work/peer.png"
done
rm -rf "$work/feedwork" "$film"
o=$(ms_of "$work/feed.ours"); p=$(ms_of "$work/feed.peer")
awk -v o="$o" -v p="$p" -v s="$seconds" \
    'BEGIN { printf "compare feed-%dmin-s ours=%.1f showspectrumpic=%.1f ratio=%.2f\n", s / 60, o / 1000, p / 1000, p / o }'
o=$(mb_of "$work/feed.ours"); p=$(mb_of "$work/feed.peer")
awk -v o="$o" -v p="$p" -v s="$seconds" \
    'BEGIN { printf "compare feed-%dmin-MB ours=%.1f showspectrumpic=%.1f ratio=%.2f\n", s / 60, o, p, p / o }'
field() { sed -n "s/.*$1=\([0-9]*\).*/\1/p" "$2" | median; }
o=$(field stall_ms "$work/feed.lines")
awk -v o="$o" 'BEGIN { printf "compare feed-stall-ms ours=%d limit=50 ratio=%.2f\n", o, 50 / (o > 0 ? o : 1) }'
o=$(field stop_ms "$work/feed.lines")
awk -v o="$o" 'BEGIN { printf "compare feed-stop-ms ours=%d limit=50 ratio=%.2f\n", o, 50 / (o > 0 ? o : 1) }'

# --- the multi-language export ---------------------------------------------
: > "$work/multi.lines"
for ((run = 0; run < runs; ++run)); do
    rm -rf "$work/multi"; mkdir "$work/multi"
    "$multi" "$work/multi" 100000 >> "$work/multi.lines" 2>"$work/err.txt" \
        || { echo "failed: $multi" >&2; tail -5 "$work/err.txt" >&2; exit 1; }
done
rm -rf "$work/multi"
o=$(field multi_ms "$work/multi.lines"); p=$(field single_ms "$work/multi.lines")
n=$(field versions "$work/multi.lines")
awk -v o="$o" -v p="$p" -v n="$n" \
    'BEGIN { printf "compare export-multi-100000-ms ours=%d single-x%d=%d ratio=%.2f\n", o, n, p, p / o }'
k=$(field pack_ms "$work/multi.lines")
awk -v o="$o" -v k="$k" -v p="$p" -v n="$n" \
    'BEGIN { printf "compare export-multi-100000-unpacked-ms ours=%d single-x%d=%d ratio=%.2f\n", o - k, n, p, p / (o - k) }'
d=$(field dialog_ms "$work/multi.lines"); s=$(field stall_ms "$work/multi.lines")
awk -v d="$d" 'BEGIN { printf "compare export-multi-dialog-100000-ms ours=%d\n", d }'
awk -v s="$s" 'BEGIN { printf "compare export-multi-stall-ms ours=%d limit=50 ratio=%.2f\n", s, 50 / (s > 0 ? s : 1) }'
