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
command -v xdotool >/dev/null || { echo "startup: xdotool is needed to see windows" >&2; exit 1; }
compare_workdir startup
compare_xvfb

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

declare -A times rss
for run in $(seq 1 "$runs"); do
    for entry in "${programs[@]}"; do
        IFS='|' read -r name program pattern <<<"$entry"
        read -r ms kib < <(measure_mapped "$program" "$pattern")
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
