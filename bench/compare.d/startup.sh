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

source "$(dirname "$0")/../compare-common.sh"
compare_need Xvfb xdotool
compare_workdir startup
compare_xvfb
compare_aegisub_env

# name|program|title of the main window, matched whole: our splash screen
# and native child windows carry the program's name, and Aegisub's debug
# message boxes its own ("aegisub-3.2"), which would end the wait early.
programs=("ours|$build/bin/Kestrane|^Quorvel 字幕工作台\$")
for peer in "aegisub|aegisub-3.2|^Untitled - Aegisub [0-9.]+\$" \
            "subtitlecomposer|subtitlecomposer|^Subtitle Composer\$"; do
    program=$(echo "$peer" | cut -d'|' -f2)
    if command -v "$program" >/dev/null; then
        programs+=("$peer")
    else
        compare_missing "$program (skipped)"
    fi
done

declare -A times rss
for run in $(seq 1 "$runs"); do
    for entry in "${programs[@]}"; do
        IFS='|' read -r name program pattern <<<"$entry"
        command=("$program")
        # Without debug checks stopping it at a message box, as a release
        # build would run.
        [ "$name" = aegisub ] && command=(env "${aegisub_env[@]}" "$program")
        read -r ms kib < <(measure_mapped "$pattern" "${command[@]}")
        # A run without a window counts in neither median.
        if [ "$ms" -ge 0 ]; then
            times[$name]+="$ms "
            rss[$name]+="$kib "
        fi
        echo "startup: run $run $name ${ms} ms ${kib} KiB" >&2
        if [ "$name" = ours ] && [ -f "$work/last.smaps" ]; then
            mv "$work/last.smaps" "$work/ours.smaps"
        fi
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

# Where our idle memory is, from the last run.
if [ -f "$work/ours.smaps" ]; then
    smaps_summary "$work/ours.smaps" 15 | awk '{ printf "# idle rss: %6d KiB %s\n", $1, $2 }'
fi
