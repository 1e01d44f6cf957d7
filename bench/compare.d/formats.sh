#!/usr/bin/env bash
# compare.sh [BUILD_DIR] formats — our read plus write of each 100,000-event file
# against ffmpeg's conversion of the very same file, in one run.
#
# The benchmark program generates the files; ffmpeg converts each into the
# same format ("ffmpeg -v error -i F -y OUT"); both sides are timed three
# times and the medians compared. Prints our time, ffmpeg's, their ratio and
# our peak memory against the file's size in UTF-16.
set -euo pipefail

build=${1:-build}
bench=$build/bench/subtitle_formats_bench
[ -x "$bench" ] || { echo "no $bench: build with -DKESTRANE_BENCH=ON first" >&2; exit 1; }
command -v ffmpeg >/dev/null || { echo "ffmpeg is not installed" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kestrane-compare-XXXXXX")
trap 'rm -rf "$work"' EXIT

"$bench" --data-dir "$work" --generate-only

# Our side: the read-plus-write benchmark on the 100,000-event files.
"$bench" --data-dir "$work" --benchmark_filter='^ReadWrite/.*/100000$' \
    --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv > "$work/ours.csv" 2>/dev/null

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-6s %12s %12s %8s %14s\n' format "ours (ms)" "ffmpeg (ms)" ratio "peak/UTF-16"
for file in "$work"/events_100000.*; do
    format=${file##*.}
    # CSV columns: name,iterations,real_time,cpu_time,time_unit,...; the
    # user counters follow the fixed ones, so they are found by header name.
    ours=$(awk -F, -v f="ReadWrite/$format/100000_median" '
        NR == 1 { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); col[$i] = i }; next }
        { gsub(/"/, "", $1) }
        $1 == f { print $col["real_time"]; exit }' "$work/ours.csv")
    peak=$(awk -F, -v f="ReadWrite/$format/100000_median" '
        NR == 1 { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); col[$i] = i }; next }
        { gsub(/"/, "", $1) }
        $1 == f { print $col["peak_per_utf16"]; exit }' "$work/ours.csv")
    theirs=$(for run in 1 2 3; do
        start=$(date +%s%N)
        ffmpeg -v error -i "$file" -y "$work/ffmpeg_out.$format"
        end=$(date +%s%N)
        echo $(( (end - start) / 1000000 ))
    done | median)
    awk -v f="$format" -v o="$ours" -v t="$theirs" -v p="$peak" \
        'BEGIN { printf "%-6s %12.1f %12.1f %7.1fx %13.2fx\n", f, o, t, t / o, p }'
done
