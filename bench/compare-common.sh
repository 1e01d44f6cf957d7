# bench/compare-common.sh — sourced by the comparisons in bench/compare.d (it
# stays outside that folder, which compare.sh runs script by script).
#
#   compare_workdir NAME        makes $work, a temporary folder removed at exit
#                               together with a private Xvfb, if one was started
#   compare_xvfb                starts a private Xvfb (1920 x 1080) and exports DISPLAY
#   compare_aegisub_env         fills the array aegisub_env (see below)
#   now_ms, ticks PID, median   the small measures every comparison needs
#   compare_missing WHAT        says WHAT is missing and how to install it
#   compare_need TOOL...        stops the comparison when a TOOL is missing
#   compare_stop PID            ends a measured program (by force after 0.3 s)
#   measure_process CMD...      "SECONDS KB CPU-SECONDS" of one whole run
#   measure_idle NAME CMD...    "MS KB" until the program exits by itself or is
#                               idle with a window shown
#   smaps_summary FILE [N]      the N largest resident parts of FILE, by file

work=
compare_xvfb_pid=

compare_cleanup() {
    if [ -n "$compare_xvfb_pid" ]; then
        kill "$compare_xvfb_pid" 2>/dev/null || true
    fi
    if [ -n "$work" ]; then
        rm -rf "$work"
    fi
}

compare_workdir() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/kestrane-$1-XXXXXX")
    trap compare_cleanup EXIT
}

# A display of our own: the programs measured never meet another session's
# windows, and nothing is left behind at exit.
compare_xvfb() {
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    compare_xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(cat "$work/display")"
}

# Debian's wxWidgets stops at every failed debug check with a modal dialog,
# which would hold Aegisub before it reads the file. An empty assert handler,
# preloaded, lets it run as a release build would. Use it as
#   env "${aegisub_env[@]}" aegisub-3.2 FILE
aegisub_env=()
compare_aegisub_env() {
    aegisub_env=()
    command -v cc >/dev/null || return 0
    printf 'void *wxTheAssertHandler = 0;\n' > "$work/noassert.c"
    cc -shared -fPIC -o "$work/noassert.so" "$work/noassert.c"
    aegisub_env=(LD_PRELOAD="$work/noassert.so")
}

# Every peer and tool the comparisons use comes with one command.
compare_missing() {
    echo "$1 is not installed: run \`make bench-deps\` (tools/install-deps.sh --bench)" >&2
}

compare_need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { compare_missing "$tool"; exit 1; }
    done
}

# compare_stop PID: ends a measured program, by force if it has not gone
# 0.3 s after being asked.
compare_stop() {
    kill "$1" 2>/dev/null || true
    sleep 0.3
    kill -9 "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# User plus system CPU time of a process, in clock ticks; -1 once it is gone.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo -1; }

# The median of the numbers on standard input (the mean of the middle two
# for an even count, -1 for none).
median() {
    sort -n | awk '{ v[NR] = $1 }
        END { if (NR == 0) print -1; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# measure_process CMD... -> "SECONDS KB CPU-SECONDS": wall time, peak resident
# set and user plus system time of one run; a failing run stops the comparison.
measure_process() {
    /usr/bin/time -f '%e %M %U %S' -o "$work/time.txt" "$@" >/dev/null 2>"$work/err.txt" \
        || { echo "failed: $*" >&2; cat "$work/err.txt" >&2; exit 1; }
    awk '{ print $1, $2, $3 + $4 }' "$work/time.txt"
}

# measure_idle NAME CMD... -> "MS KB": the time until the program went idle
# with a window shown (or, for ours, which quits when its loop first goes
# idle, until it exited), and its peak resident set then. Idle: its CPU time
# grew by at most two ticks over the last second; the time counted ends where
# that quiet second began. Each NAME has its own HOME under $work.
measure_idle() {
    local name=$1
    shift
    mkdir -p "$work/home-$name/Documents"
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
        # Find the first sample from which the CPU time grew by at most two
        # ticks up to now.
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

# smaps_summary SMAPS [N] -> "KIB NAME" for the N (default 12) largest
# resident parts of a process, each file's mappings added up (anonymous
# memory as "[anon]").
smaps_summary() {
    awk '/^[0-9a-f]+-[0-9a-f]+ / { name = (NF >= 6 ? $6 : "[anon]"); next }
         /^Rss:/ { rss[name] += $2 }
         END { for (n in rss) print rss[n], n }' "$1" | sort -rn | head -"${2:-12}"
}
