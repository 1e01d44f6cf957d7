#!/usr/bin/env bash
# compare.sh [BUILD_DIR] table — opening a 100,000-line SRT and ASS file into
# the subtitle table, against Aegisub and Subtitle Composer opening the same
# files from their command lines.
#
# Every program runs as a whole process under one Xvfb server: from its
# start until it shows a window and its CPU time has stopped growing (at most
# 20 ms in one second), which is when the file is open and the event loop
# idle. Our side, bench/table_view_open (the table model in the editor's
# shown table view), quits by itself when its loop first goes idle, so its
# time runs to its exit, teardown included. Memory is the peak resident set.
# One warm-up run each, then three interleaved runs; medians are compared.
#
# The peers are for measuring only: make bench-deps installs them.
set -euo pipefail
source "$(dirname "$0")/../compare-common.sh"

build=$(realpath "${1:-build}")
bench=$build/bench/table_bench
opener=$build/bench/table_view_open
for program in "$bench" "$opener"; do
    [ -x "$program" ] || { echo "no $program: build with -DKESTRANE_BENCH=ON first" >&2; exit 1; }
done
compare_need Xvfb xdotool
aegisub=$(command -v aegisub-3.2 || command -v aegisub || true)
composer=$(command -v subtitlecomposer || true)

compare_workdir table
compare_xvfb

"$bench" --generate "$work"
[ -n "$aegisub" ] && compare_aegisub_env

programs=(ours)
[ -n "$aegisub" ] && programs+=(aegisub) || compare_missing "aegisub (skipped)"
[ -n "$composer" ] && programs+=(subtitlecomposer) || compare_missing "subtitlecomposer (skipped)"

run() { # run PROGRAM FILE
    case $1 in
        ours) measure_idle ours "$opener" "$2" ;;
        aegisub) measure_idle aegisub env "${aegisub_env[@]}" "$aegisub" "$2" ;;
        subtitlecomposer) measure_idle subtitlecomposer "$composer" "$2" ;;
    esac
}

for format in srt ass; do
    file=$work/table_100000.$format
    for program in "${programs[@]}"; do
        run "$program" "$file" >/dev/null # warm-up: caches, first-start files
    done
    for round in 1 2 3; do
        for program in "${programs[@]}"; do
            echo "$program $(run "$program" "$file")" >> "$work/results.$format"
        done
    done
    grep -m1 '^rows=' "$work/ours.log" | sed 's/^/# ours in process: /' || true
    sed 's/^/# run: /' "$work/results.$format"
    ours_ms=$(awk '$1 == "ours" { print $2 }' "$work/results.$format" | median)
    ours_kb=$(awk '$1 == "ours" { print $3 }' "$work/results.$format" | median)
    for program in "${programs[@]}"; do
        [ "$program" = ours ] && continue
        peer_ms=$(awk -v p="$program" '$1 == p { print $2 }' "$work/results.$format" | median)
        peer_kb=$(awk -v p="$program" '$1 == p { print $3 }' "$work/results.$format" | median)
        awk -v f="$format" -v p="$program" -v o="$ours_ms" -v t="$peer_ms" 'BEGIN {
            printf "compare table-open-%s-ms ours=%d %s=%d ratio=%.2f\n", f, o, p, t, t / o }'
        awk -v f="$format" -v p="$program" -v o="$ours_kb" -v t="$peer_kb" 'BEGIN {
            printf "compare table-open-%s-MB ours=%.1f %s=%.1f ratio=%.2f\n", f, o / 1024, p, t / 1024, t / o }'
    done
done
