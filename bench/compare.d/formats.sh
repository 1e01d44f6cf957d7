#!/usr/bin/env bash
# compare.sh [BUILD_DIR] formats — converting each 100,000-event file (read
# plus write into the same format) against ffmpeg converting the very same file.
#
# The benchmark program generates the files: SRT, WebVTT, a uniform ASS script
# and a varied one (a few hundred combinations of style, actor, margins and
# effect). Both sides run as whole processes, interleaved, RUNS times
# (default 5), and the medians of wall time and peak resident memory are
# compared (and the CPU time, which a busy machine disturbs less):
#   ours    subtitle_convert IN OUT         (the page's own read and save, file in, file out)
#   ffmpeg  ffmpeg -v error -i IN -y OUT
# Beside them stand the in-process figures of the benchmark (read plus write
# inside one long-running process, three repetitions), which leave out process
# start-up, and our peak memory growth against three times the file's size in
# UTF-16 (the budget for a document in memory):
#   compare formats-F-time      ours=..ms ffmpeg=..ms ratio=R   whole process, wall time
#   compare formats-F-cpu       ours=..ms ffmpeg=..ms ratio=R   whole process, user + system
#                                                              time (steadier on a busy machine)
#   compare formats-F-memory    ours=..MB ffmpeg=..MB ratio=R   whole process, peak resident
#   compare formats-F-inprocess ours=..ms ffmpeg=..ms ratio=R   our time inside one process
#   compare formats-F-peak      ours=..MB utf16x3=..MB ratio=R  R > 1: within the budget
# Then one WebVTT cue line of 160,000 escaped tags "&lt;a&gt;" (1.44 MB) against
# a line of as many bytes of "&amp;", both converted as above (whole process,
# wall time); every escaped "<" there is kept from reading as a tag, which must
# not cost much more than decoding the references at all (goal: R >= 0.25):
#   compare formats-vtt-escaped-brackets-ms ours=..ms amp=..ms ratio=R
set -euo pipefail
source "$(dirname "$0")/../compare-common.sh"

build=$(realpath "${1:-build}")
bench=$build/bench/subtitle_formats_bench
convert=$build/bench/subtitle_convert
for program in "$bench" "$convert"; do
    [ -x "$program" ] || { echo "no $program: build with -DKESTRANE_BENCH=ON first" >&2; exit 1; }
done
compare_need ffmpeg /usr/bin/time
runs=${RUNS:-5}
formats=(srt vtt ass ass-varied)

compare_workdir formats

"$bench" --data-dir "$work" --generate-only
input() { local f=$1; echo "$work/${f}_100000.${f%%-*}"; }

for f in "${formats[@]}"; do : > "$work/ours.$f"; : > "$work/ffmpeg.$f"; done
for ((run = 0; run < runs; ++run)); do
    for f in "${formats[@]}"; do
        in=$(input "$f"); suffix=${in##*.}
        measure_process "$convert" "$in" "$work/ours_out.$suffix" >> "$work/ours.$f"
        measure_process ffmpeg -v error -i "$in" -y "$work/ffmpeg_out.$suffix" >> "$work/ffmpeg.$f"
    done
done

# In process: the read-plus-write benchmark on the same files.
filter=$(IFS='|'; echo "^ReadWrite/(${formats[*]})/100000\$")
"$bench" --data-dir "$work" --benchmark_filter="$filter" \
    --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv > "$work/inprocess.csv" 2>/dev/null

ms_of() { awk '{ print $1 * 1000 }' "$1" | median; }
mb_of() { awk '{ print $2 / 1024 }' "$1" | median; }
cpu_of() { awk '{ print $3 * 1000 }' "$1" | median; }
# A column of the benchmark's CSV by its header name (user counters follow
# the fixed columns), for the median row of one format.
counter() {
    awk -F, -v f="ReadWrite/$1/100000_median" -v c="$2" '
        NR == 1 { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); col[$i] = i }; next }
        { gsub(/"/, "", $1) }
        $1 == f { print $col[c]; exit }' "$work/inprocess.csv"
}

for f in "${formats[@]}"; do
    ours_ms=$(ms_of "$work/ours.$f"); ffmpeg_ms=$(ms_of "$work/ffmpeg.$f")
    ours_mb=$(mb_of "$work/ours.$f"); ffmpeg_mb=$(mb_of "$work/ffmpeg.$f")
    ours_cpu=$(cpu_of "$work/ours.$f"); ffmpeg_cpu=$(cpu_of "$work/ffmpeg.$f")
    inproc_ms=$(counter "$f" real_time); peak_mb=$(counter "$f" peak_MB); utf16_mb=$(counter "$f" utf16_MB)
    awk -v f="$f" -v o="$ours_ms" -v p="$ffmpeg_ms" \
        'BEGIN { printf "compare formats-%s-time ours=%.0fms ffmpeg=%.0fms ratio=%.2f\n", f, o, p, p / o }'
    awk -v f="$f" -v o="$ours_cpu" -v p="$ffmpeg_cpu" \
        'BEGIN { printf "compare formats-%s-cpu ours=%.0fms ffmpeg=%.0fms ratio=%.2f\n", f, o, p, p / o }'
    awk -v f="$f" -v o="$ours_mb" -v p="$ffmpeg_mb" \
        'BEGIN { printf "compare formats-%s-memory ours=%.1fMB ffmpeg=%.1fMB ratio=%.2f\n", f, o, p, p / o }'
    awk -v f="$f" -v o="$inproc_ms" -v p="$ffmpeg_ms" \
        'BEGIN { printf "compare formats-%s-inprocess ours=%.0fms ffmpeg=%.0fms ratio=%.2f\n", f, o, p, p / o }'
    awk -v f="$f" -v o="$peak_mb" -v u="$utf16_mb" \
        'BEGIN { printf "compare formats-%s-peak ours=%.1fMB utf16x3=%.1fMB ratio=%.2f\n", f, o, 3 * u, 3 * u / o }'
done

# One cue line of PIECE repeated COUNT times.
long_line() {
    awk -v piece="$1" -v count="$2" 'BEGIN {
        printf "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\n"
        for (i = 0; i < count; ++i) printf "%s", piece
        printf "\n" }'
}
long_line '&lt;a&gt;' 160000 > "$work/brackets.vtt"
long_line '&amp;' 288000 > "$work/amp.vtt"
: > "$work/ours.brackets"; : > "$work/ours.amp"
for ((run = 0; run < runs; ++run)); do
    measure_process "$convert" "$work/brackets.vtt" "$work/brackets_out.vtt" >> "$work/ours.brackets"
    measure_process "$convert" "$work/amp.vtt" "$work/amp_out.vtt" >> "$work/ours.amp"
done
awk -v o="$(ms_of "$work/ours.brackets")" -v p="$(ms_of "$work/ours.amp")" \
    'BEGIN { printf "compare formats-vtt-escaped-brackets-ms ours=%.0fms amp=%.0fms ratio=%.2f\n", o, p, p / o }'
