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
# The peers are for measuring only: apt-get install --no-install-recommends
# aegisub subtitlecomposer xdotool (Xvfb comes with the test dependencies).
set -euo pipefail

build=$(realpath "${1:-build}")
bench=$build/bench/table_bench
opener=$build/bench/table_view_open
for program in "$bench" "$opener"; do
    [ -x "$program" ] || { echo "no $program: build with -DKESTRANE_BENCH=ON first" >&2; exit 1; }
done
for tool in Xvfb xdotool; do
    command -v $tool >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
aegisub=$(command -v aegisub-3.2 || command -v aegisub || true)
composer=$(command -v subtitlecomposer || true)

work=$(mktemp -d "${TMPDIR:-/tmp}/kestrane-table-XXXXXX")
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"

"$bench" --generate "$work"

# Debian's wxWidgets stops at every failed debug check with a modal dialog,
# which would hold Aegisub before it reads the file. An empty assert handler,
# preloaded, lets it run as a release build would.
aegisub_env=()
if [ -n "$aegisub" ] && command -v cc >/dev/null; then
    printf 'void *wxTheAssertHandler = 0;\n' > "$work/noassert.c"
    cc -shared -fPIC -o "$work/noassert.so" "$work/noassert.c"
    aegisub_env=(LD_PRELOAD="$work/noassert.so")
fi

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo -1; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# measure NAME PROGRAM ARGS... -> "MS KB" on stdout: the time until the
# program went idle with a window shown (or, for ours, which quits when its
# loop first goes idle, until it exited), and its peak resident set then.
measure() {
    local name=$1
    shift
    mkdir -p "$work/home-$name"
    chmod 700 "$work/home-$name"
    env HOME="$work/home-$name" XDG_RUNTIME_DIR="$work/home-$name" WXSUPPRESS_SIZER_FLAGS_CHECK=1 \
        "$@" >"$work/$name.log" 2>&1 &
    local pid=$! start
    start=$(now_ms)
    local -a times=() cpus=()
    local result="" peak=0
    while true; do
        local t c kb
        t=$(( $(now_ms) - start ))
        kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
        if [ -z "$kb" ] || ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid" 2>/dev/null && result="$t $peak"
            break
        fi
        peak=$kb
        c=$(ticks "$pid")
        times+=("$t")
        cpus+=("$c")
        [ "$t" -gt 120000 ] && break
        # Quiet for a second? Find the first sample from which the CPU time
        # grew by at most two ticks up to now.
        local i=$(( ${#times[@]} - 1 ))
        while [ "$i" -gt 0 ] && [ $(( c - ${cpus[$((i - 1))]} )) -le 2 ]; do
            i=$(( i - 1 ))
        done
        if [ $(( t - ${times[$i]} )) -ge 1000 ] \
            && [ -n "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1)" ]; then
            result="${times[$i]} $peak"
            break
        fi
        sleep 0.02
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "${result:-failed 0}"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

programs=(ours)
[ -n "$aegisub" ] && programs+=(aegisub) || echo "aegisub is not installed: skipped" >&2
[ -n "$composer" ] && programs+=(subtitlecomposer) || echo "subtitlecomposer is not installed: skipped" >&2

run() { # run PROGRAM FILE
    case $1 in
        ours) measure ours "$opener" "$2" ;;
        aegisub) measure aegisub env "${aegisub_env[@]}" "$aegisub" "$2" ;;
        subtitlecomposer) measure subtitlecomposer "$composer" "$2" ;;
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
