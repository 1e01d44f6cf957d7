#!/usr/bin/env bash
# compare.d/startup.sh BUILD — time from launch to the main window being mapped
# under one Xvfb server, and resident memory at idle two seconds later, for
# Kestrane and for Debian's aegisub and subtitlecomposer started the same way
# (fresh HOME each run, 5 runs each, interleaved; medians). Prints
#   compare startup ours=MS PEER=MS ratio=R
#   compare startup-rss ours=MIB PEER=MIB ratio=R
# The peers are looked up on PATH; a missing peer is skipped with a note.
set -euo pipefail
build=$(realpath "${1:-build}")
runs=${STARTUP_RUNS:-5}

if [ -z "${KESTRANE_STARTUP_INNER:-}" ]; then
    export KESTRANE_STARTUP_INNER=1
    exec xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0" "$build"
fi
command -v xdotool >/dev/null || { echo "startup: xdotool is needed to see windows" >&2; exit 1; }

# name|program|window title pattern of the main window (splash screens have
# other titles or none)
programs=("ours|$build/bin/Kestrane|Quorvel")
for peer in "aegisub|aegisub-3.2|Aegisub" "subtitlecomposer|subtitlecomposer|Subtitle Composer"; do
    program=$(echo "$peer" | cut -d'|' -f2)
    if command -v "$program" >/dev/null; then
        programs+=("$peer")
    else
        echo "startup: $program not installed, skipped" >&2
    fi
done

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# measure PROGRAM PATTERN -> "MS KIB" on stdout
measure() {
    local program=$1 pattern=$2 home start pid elapsed=-1 rss=0
    home=$(mktemp -d "${TMPDIR:-/tmp}/kestrane-startup-XXXXXX")
    mkdir -p "$home/Documents" "$home/Downloads" "$home/.config" "$home/.cache"
    start=$(now_ms)
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache \
        XDG_RUNTIME_DIR=$home "$program" >"$home/output.txt" 2>&1 &
    pid=$!
    for _ in $(seq 1 3000); do
        if xdotool search --onlyvisible --pid "$pid" --name "$pattern" >/dev/null 2>&1; then
            elapsed=$(( $(now_ms) - start ))
            break
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.005
    done
    if [ "$elapsed" -lt 0 ]; then
        local status=0
        wait "$pid" 2>/dev/null || status=$?
        echo "startup: $program showed no main window (exit status $status):" >&2
        tail -5 "$home/output.txt" >&2
    fi
    sleep 2
    if [ -r "/proc/$pid/status" ]; then
        rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
    fi
    kill "$pid" 2>/dev/null || true
    sleep 0.3
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    rm -rf "$home"
    echo "$elapsed $rss"
}

median() { sort -n | awk '{v[NR]=$1} END {if (NR == 0) print -1; else if (NR % 2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }

declare -A times rss
for run in $(seq 1 "$runs"); do
    for entry in "${programs[@]}"; do
        IFS='|' read -r name program pattern <<<"$entry"
        read -r ms kib < <(measure "$program" "$pattern")
        # A run without a window counts in neither median.
        if [ "$ms" -ge 0 ]; then
            times[$name]+="$ms "
            rss[$name]+="$kib "
        fi
        echo "startup: run $run $name ${ms} ms ${kib} KiB" >&2
    done
done

ours_ms=$(echo "${times[ours]}" | tr ' ' '\n' | grep -v '^$' | median)
ours_kib=$(echo "${rss[ours]}" | tr ' ' '\n' | grep -v '^$' | median)
for entry in "${programs[@]:1}"; do
    IFS='|' read -r name _ _ <<<"$entry"
    peer_ms=$(echo "${times[$name]}" | tr ' ' '\n' | grep -v '^$' | median)
    peer_kib=$(echo "${rss[$name]}" | tr ' ' '\n' | grep -v '^$' | median)
    awk -v o="$ours_ms" -v p="$peer_ms" -v n="$name" \
        'BEGIN {printf "compare startup ours=%dms %s=%dms ratio=%.2f\n", o, n, p, (o > 0 ? p / o : 0)}'
    awk -v o="$ours_kib" -v p="$peer_kib" -v n="$name" \
        'BEGIN {printf "compare startup-rss ours=%.0fMiB %s=%.0fMiB ratio=%.2f\n", o / 1024, n, p / 1024, (o > 0 ? p / o : 0)}'
done
