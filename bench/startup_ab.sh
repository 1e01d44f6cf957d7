#!/usr/bin/env bash
# bench/startup_ab.sh [-n RUNS] PROGRAM... — the start of several builds of
# Kestrane side by side, for telling whether a change to the start pays:
# started in turn (A B A B ...) on one private Xvfb, a fresh HOME each run,
# watched by bench/startup_probe.c as in compare.d/startup.sh. Besides the
# first paint and the first answer it reads the main thread's processor time
# at that answer (/proc/PID/task/PID/schedstat, in nanoseconds): on a machine
# shared with other builds the wall times scatter by tens of milliseconds,
# the main thread's own work far less. A PROGRAM may be a small script that
# sets the environment and execs Kestrane (the process id stays the same).
# Prints per program, medians of RUNS (default 11):
#   startup-ab PROGRAM paint=MS answer=MS main-cpu=MS runs=N
set -euo pipefail
runs=11
if [ "${1:-}" = "-n" ]; then
    runs=$2
    shift 2
fi
[ $# -ge 1 ] || { echo "usage: $0 [-n RUNS] PROGRAM..." >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)

source "$here/compare-common.sh"
compare_need Xvfb cc
compare_workdir startup-ab
compare_xvfb
cc -O2 -o "$work/startup_probe" "$here/startup_probe.c" -lX11 -lXdamage \
    || { compare_missing "libx11-dev or libxdamage-dev"; exit 1; }

declare -A paints answers cpus
for run in $(seq 1 "$runs"); do
    for program in "$@"; do
        home=$(mktemp -d "$work/home-XXXXXX")
        mkdir -p "$home/Documents" "$home/Downloads" "$home/.config" "$home/.cache"
        read -r pid _ paint answer < <(HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache \
            XDG_RUNTIME_DIR=$home "$work/startup_probe" '^Quorvel 字幕工作台$' "$program" 2>"$home/output.txt")
        # Read at once: after its answer the program goes on with the work
        # the first paint let loose.
        cpu=$(awk '{ printf "%d", $1 / 1000000 }' "/proc/$pid/task/$pid/schedstat" 2>/dev/null || echo -1)
        compare_stop "$pid"
        rm -rf "$home"
        echo "startup-ab: run $run $program paint $paint ms answer $answer ms main-cpu $cpu ms" >&2
        if [ "$answer" -ge 0 ] && [ "$cpu" -ge 0 ]; then
            paints[$program]+="$paint "
            answers[$program]+="$answer "
            cpus[$program]+="$cpu "
        fi
    done
done

middle() { echo "$1" | tr ' ' '\n' | grep -v '^$' | median; }
for program in "$@"; do
    count=$(echo "${answers[$program]:-}" | wc -w)
    echo "startup-ab $program paint=$(middle "${paints[$program]:-}") answer=$(middle "${answers[$program]:-}")" \
         "main-cpu=$(middle "${cpus[$program]:-}") runs=$count"
done
