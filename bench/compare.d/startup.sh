#!/usr/bin/env bash
# compare.d/startup.sh BUILD — how soon the main window is there for the user,
# under one Xvfb server, for Kestrane and for Debian's aegisub and
# subtitlecomposer started the same way (fresh HOME each run, 5 runs each,
# interleaved; medians). Watched from outside by bench/startup_probe.c: the
# first paint of the main window (the first damage the server reports on it,
# not its map, which comes before anything is drawn) and its first answer to
# input after that paint (a _NET_WM_PING round trip through the program's
# event loop). Resident memory at idle two seconds after that answer. Prints
#   compare startup ours=MS PEER=MS ratio=R          launch to first answer
#   compare startup-paint ours=MS PEER=MS ratio=R    launch to first paint
#   compare startup-rss ours=MIB PEER=MIB ratio=R
# and each tab's first show in a started main window (bench/tab_first_show,
# one start per run), from the switch until painted with the work the show
# queued done; the worst tab's median against its budget:
#   compare tab-first-show-ms-TAB ours=MS limit=150 ratio=R
#   compare tab-first-show-ms ours=MS limit=150 ratio=R
#   compare toolbox-first-show-ms ours=MS limit=100 ratio=R   the toolbox tab's
# The peers are looked up on PATH; a missing peer is skipped with a note.
set -euo pipefail
build=$(realpath "${1:-build}")
runs=${STARTUP_RUNS:-5}
here=$(cd "$(dirname "$0")/.." && pwd)

source "$here/compare-common.sh"
compare_need Xvfb cc
compare_workdir startup
compare_xvfb
compare_aegisub_env
cc -O2 -o "$work/startup_probe" "$here/startup_probe.c" -lX11 -lXdamage \
    || { compare_missing "libx11-dev or libxdamage-dev"; exit 1; }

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

# probe_start PATTERN CMD... -> "PAINT_MS ANSWER_MS KIB" of one launch in a
# fresh HOME; -1 for what did not come.
probe_start() {
    local pattern=$1 home pid map paint answer rss=0
    shift
    home=$(mktemp -d "$work/home-XXXXXX")
    mkdir -p "$home/Documents" "$home/Downloads" "$home/.config" "$home/.cache"
    read -r pid map paint answer < <(HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache \
        XDG_RUNTIME_DIR=$home WXSUPPRESS_SIZER_FLAGS_CHECK=1 \
        "$work/startup_probe" "$pattern" "$@" 2>"$home/output.txt")
    if [ "$answer" -lt 0 ]; then
        echo "$1 did not show and answer (map $map, paint $paint ms):" >&2
        tail -5 "$home/output.txt" >&2
    fi
    sleep 2
    if [ -r "/proc/$pid/status" ]; then
        rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
        # What the resident set is made of, for the summary below.
        cp "/proc/$pid/smaps" "$work/last.smaps" 2>/dev/null || true
    fi
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 20); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -9 "$pid" 2>/dev/null || true
    rm -rf "$home"
    echo "$paint $answer $rss"
}

declare -A paints answers rss
for run in $(seq 1 "$runs"); do
    for entry in "${programs[@]}"; do
        IFS='|' read -r name program pattern <<<"$entry"
        command=("$program")
        # Without debug checks stopping it at a message box, as a release
        # build would run.
        [ "$name" = aegisub ] && command=(env "${aegisub_env[@]}" "$program")
        read -r paint answer kib < <(probe_start "$pattern" "${command[@]}")
        # A run without an answer counts in no median.
        if [ "$answer" -ge 0 ]; then
            paints[$name]+="$paint "
            answers[$name]+="$answer "
            rss[$name]+="$kib "
        fi
        echo "startup: run $run $name paint ${paint} ms answer ${answer} ms ${kib} KiB" >&2
        if [ "$name" = ours ] && [ -f "$work/last.smaps" ]; then
            mv "$work/last.smaps" "$work/ours.smaps"
        fi
    done
done

middle() { echo "$1" | tr ' ' '\n' | grep -v '^$' | median; }
for entry in "${programs[@]:1}"; do
    IFS='|' read -r name _ _ <<<"$entry"
    awk -v o="$(middle "${answers[ours]:-}")" -v p="$(middle "${answers[$name]:-}")" -v n="$name" \
        'BEGIN {printf "compare startup ours=%dms %s=%dms ratio=%.2f\n", o, n, p, (o > 0 ? p / o : 0)}'
    awk -v o="$(middle "${paints[ours]:-}")" -v p="$(middle "${paints[$name]:-}")" -v n="$name" \
        'BEGIN {printf "compare startup-paint ours=%dms %s=%dms ratio=%.2f\n", o, n, p, (o > 0 ? p / o : 0)}'
    awk -v o="$(middle "${rss[ours]:-}")" -v p="$(middle "${rss[$name]:-}")" -v n="$name" \
        'BEGIN {printf "compare startup-rss ours=%.0fMiB %s=%.0fMiB ratio=%.2f\n", o / 1024, n, p / 1024, (o > 0 ? p / o : 0)}'
done

tabs=$build/bench/tab_first_show
if [ -x "$tabs" ]; then
    sandbox=()
    # The web engine's sandbox refuses to run as root; as anyone else it stays on.
    [ "$(id -u)" -eq 0 ] && sandbox=(QTWEBENGINE_DISABLE_SANDBOX=1)
    : > "$work/tabs.txt"
    for run in $(seq 1 "$runs"); do
        home=$(mktemp -d "$work/home-XXXXXX")
        mkdir -p "$home/Documents"
        env "${sandbox[@]}" HOME="$home" XDG_RUNTIME_DIR="$home" timeout 120 "$tabs" >> "$work/tabs.txt" \
            2>"$home/output.txt" || { echo "tab_first_show failed:" >&2; tail -5 "$home/output.txt" >&2; }
        rm -rf "$home"
    done
    worst=0
    for tab in $(awk '{ print $1 }' "$work/tabs.txt" | sort -u); do
        ms=$(awk -v t="$tab" '$1 == t { print $2 }' "$work/tabs.txt" | median)
        awk -v t="$tab" -v o="$ms" 'BEGIN { printf "compare tab-first-show-ms-%s ours=%.1f limit=150 ratio=%.2f\n", t, o, 150 / (o > 0 ? o : 0.001) }'
        worst=$(awk -v a="$worst" -v b="$ms" 'BEGIN { print (b > a ? b : a) }')
    done
    awk -v o="$worst" 'BEGIN { printf "compare tab-first-show-ms ours=%.1f limit=150 ratio=%.2f\n", o, 150 / (o > 0 ? o : 0.001) }'
    # The toolbox tab builds its seventeen tiles at its first show and no
    # tool window before that window's tile is clicked.
    tools=$(awk '$1 == "video-tool" { print $2 }' "$work/tabs.txt" | median)
    awk -v o="$tools" 'BEGIN { printf "compare toolbox-first-show-ms ours=%.1f limit=100 ratio=%.2f\n", o, 100 / (o > 0 ? o : 0.001) }'
else
    echo "no $tabs: build with -DKESTRANE_BENCH=ON first" >&2
fi

# Where our idle memory is, from the last run.
if [ -f "$work/ours.smaps" ]; then
    smaps_summary "$work/ours.smaps" 15 | awk '{ printf "# idle rss: %6d KiB %s\n", $1, $2 }'
fi
