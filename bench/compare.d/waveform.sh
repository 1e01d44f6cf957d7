#!/usr/bin/env bash
# compare.sh [BUILD_DIR] waveform — our audiowaveform against the decoding floor
# and against ffmpeg's own waveform picture, on two hours of 48 kHz stereo.
#
# The audio is made once in a temporary folder (FLAC, a tone under noise so
# that it does not compress to nothing). Each side runs as a whole process,
# interleaved, RUNS times (default 3); the medians of wall time and peak
# resident memory are compared:
#   ffmpeg-decode  ffmpeg -i F -f s16le -y /dev/null   (decoding and nothing else)
#   showwavespic   ffmpeg -i F -filter_complex showwavespic=s=Wx128 -frames:v 1 OUT.png
# Both pictures are 50 px per second, 128 rows, as the editing page asks.
set -euo pipefail
source "$(dirname "$0")/../compare-common.sh"

build=$(realpath "${1:-build}")
ours=$build/bin/audiowaveform
[ -x "$ours" ] || { echo "no $ours: build the project first" >&2; exit 1; }
compare_need ffmpeg /usr/bin/time
runs=${RUNS:-3}
seconds=${SECONDS_OF_AUDIO:-7200}
width=$(( seconds * 50 ))

compare_workdir waveform
audio=$work/audio.flac
ffmpeg -v error -f lavfi -i "sine=frequency=220:sample_rate=48000:duration=$seconds" \
       -f lavfi -i "anoisesrc=sample_rate=48000:amplitude=0.1:duration=$seconds" \
       -filter_complex "[0][1]amix=inputs=2,volume=2,pan=stereo|c0=c0|c1=c0" -c:a flac -y "$audio"

: > "$work/ours"; : > "$work/floor"; : > "$work/peer"
for ((run = 0; run < runs; ++run)); do
    measure_process "$ours" -i "$audio" -o "$work/ours.png" --pixels-per-second 50 -w "$width" -h 128 \
        --no-axis-labels --waveform-color 4af2a7 --background-color 00000000 >> "$work/ours"
    measure_process ffmpeg -v error -i "$audio" -f s16le -y /dev/null >> "$work/floor"
    measure_process ffmpeg -v error -i "$audio" -filter_complex "showwavespic=s=${width}x128" \
        -frames:v 1 -y "$work/peer.png" >> "$work/peer"
done

time_of() { awk '{ print $1 }' "$1" | median; }
memory_of() { awk '{ print $2 / 1024 }' "$1" | median; }

ours_s=$(time_of "$work/ours"); ours_mb=$(memory_of "$work/ours")
for peer in floor:ffmpeg-decode peer:showwavespic; do
    file=$work/${peer%%:*}; name=${peer#*:}
    s=$(time_of "$file"); mb=$(memory_of "$file")
    awk -v o="$ours_s" -v p="$s" -v n="$name" \
        'BEGIN { printf "compare waveform-time ours=%.2fs %s=%.2fs ratio=%.2f\n", o, n, p, p / o }'
    awk -v o="$ours_mb" -v p="$mb" -v n="$name" \
        'BEGIN { printf "compare waveform-memory ours=%.1fMB %s=%.1fMB ratio=%.2f\n", o, n, p, p / o }'
done
