#!/usr/bin/env bash
# compare.d/styles.sh BUILD — the style manager on a file of 1,000 styles, as
# a user sees it, for ours (bench/styles_run: the file read as the editing
# page reads it, F2 opening the style manager) and for Debian's aegisub
# (Subtitle > Styles Manager from the keyboard), both driven with xdotool
# under one private Xvfb, fresh HOME each run, interleaved, medians of
# STYLES_RUNS (5). Prints
#   compare styles-open-1000-ms ours=MS aegisub=MS ratio=R
#       from the key asking for the manager (F2; Return on Aegisub's open
#       Subtitle menu, whose first entry it is) until its window is mapped and
#       the program has gone quiet (the list painted)
#   compare styles-edit-ms ours=MS aegisub=MS ratio=R
#       the top style shown in the list selected (Aegisub scrolls to the
#       current line's style, ours shows the first), the time the user
#       waits: from the click on Edit until the editor is shown and quiet, plus from the click on OK
#       (after the name has been changed) until the editor is gone and the
#       program quiet again, the list showing the new name. Typing is left
#       out; each of the two waits holds one xdotool click (50-150 ms on a
#       loaded machine), the same for both.
#   compare ass-property-100000-ms ours=MS limit=300ms ratio=R
#       the line attributes dialog's edit (layer, style, margins, the three
#       text styles) applied to 100,000 lines, the median of five runs of
#       bench/ass_styles_bench; no peer edits the attributes of many lines
#       at once, so the budget stands as the peer
# The clicks are at fixed offsets inside each window (no window manager
# moves them); a run where a window does not come counts in neither median.
set -euo pipefail
build=$(realpath "${1:-build}")
runs=${STYLES_RUNS:-5}

source "$(dirname "$0")/../compare-common.sh"
compare_need Xvfb xdotool
for program in styles_run ass_styles_bench; do
    [ -x "$build/bench/$program" ] || {
        echo "build bench/$program first: cmake --build $build --target $program" >&2
        exit 1
    }
done
compare_workdir styles
compare_xvfb
compare_aegisub_env
have_aegisub=1
command -v aegisub-3.2 >/dev/null || { compare_missing "aegisub-3.2 (skipped)"; have_aegisub=0; }

# 1,000 styles; the lines use the last one, so that renaming the first asks
# neither program whether to rename it in the lines too.
file=$work/styles1000.ass
{
    printf '[Script Info]\r\nScriptType: v4.00+\r\nPlayResX: 1920\r\nPlayResY: 1080\r\n\r\n[V4+ Styles]\r\n'
    printf 'Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\r\n'
    for i in $(seq 0 999); do
        printf 'Style: Style%04d,DejaVu Sans,%d,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,2,2,10,10,10,1\r\n' \
            "$i" $(( 40 + i % 20 ))
    done
    printf '\r\n[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n'
    for i in $(seq 0 9); do
        printf 'Dialogue: 0,0:00:%02d.00,0:00:%02d.50,Style0999,,0,0,0,,Line %d\r\n' "$i" "$i" "$i"
    done
} >"$file"

# visible_window PID PATTERN -> the id of a visible window of PID named
# PATTERN, waited for up to 20 s (empty when none came).
visible_window() {
    local id
    for _ in $(seq 1 4000); do
        id=$(xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.005
    done
}

# gone_window PID ID: waits until window ID of PID is no longer visible.
gone_window() {
    for _ in $(seq 1 4000); do
        xdotool search --onlyvisible --pid "$1" 2>/dev/null | grep -qx "$2" || return 0
        sleep 0.005
    done
}

# quiet_since PID START -> ms from START until the program's CPU time stopped
# growing (at most one tick over the next 300 ms): the work that the window
# needed, its painting among it, is done by then.
quiet_since() {
    local pid=$1 start=$2 t c
    local -a times=() cpus=()
    while true; do
        t=$(( $(now_ms) - start ))
        c=$(ticks "$pid")
        [ "$c" -lt 0 ] && { echo -1; return; }
        times+=("$t")
        cpus+=("$c")
        local i=$(( ${#times[@]} - 1 ))
        while [ "$i" -gt 0 ] && [ $(( c - ${cpus[$((i - 1))]} )) -le 1 ]; do
            i=$(( i - 1 ))
        done
        if [ $(( t - ${times[$i]} )) -ge 300 ]; then
            echo "${times[$i]}"
            return
        fi
        [ "$t" -gt 60000 ] && { echo -1; return; }
        sleep 0.01
    done
}

# point WINDOW X Y: the pointer to X, Y inside WINDOW; click WINDOW X Y
# clicks there. A timed click points first and starts the clock just before
# the click, so that the clock holds one xdotool call, not three.
point() {
    local x y
    eval "$(xdotool getwindowgeometry --shell "$1")"
    x=$(( X + $2 ))
    y=$(( Y + $3 ))
    xdotool mousemove --sync "$x" "$y"
}

click() {
    point "$@"
    xdotool click 1
}

# run_one NAME -> "OPEN-MS EDIT-MS" of one fresh process (-1 for a step that
# failed).
run_one() {
    local name=$1 home pid main manager editor start open=-1 edit=-1 prompt
    home=$(mktemp -d "$work/home-XXXXXX")
    mkdir -p "$home/.config" "$home/.cache"
    local -a command
    local main_pattern manager_pattern editor_pattern
    # Offsets inside each window, from screenshots at this screen size:
    # the top style shown in the file's list, its Edit button, the editor's name
    # field and its OK button.
    local -a item edit_button name_field ok_button
    if [ "$name" = ours ]; then
        command=("$build/bench/styles_run" "$file")
        main_pattern='^styles_run$'
        manager_pattern='^ASS 样式管理器$'
        editor_pattern='^ASS 样式编辑器$'
        item=(624 112); edit_button=(701 541); name_field=(203 60); ok_button=(665 422)
    else
        command=(env "${aegisub_env[@]}" aegisub-3.2 "$file")
        main_pattern='^styles1000.ass - Aegisub'
        manager_pattern='^Styles Manager$'
        editor_pattern='^Style Editor$'
        item=(532 90); edit_button=(507 388); name_field=(159 34); ok_button=(660 328)
    fi
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$home \
        WXSUPPRESS_SIZER_FLAGS_CHECK=1 "${command[@]}" >"$home/output.txt" 2>&1 &
    pid=$!
    main=$(visible_window "$pid" "$main_pattern")
    if [ -n "$main" ]; then
        # The program settled with its file shown before the user asks.
        quiet_since "$pid" "$(now_ms)" >/dev/null
        xdotool windowfocus --sync "$main" 2>/dev/null || true
        if [ "$name" = ours ]; then
            start=$(now_ms)
            xdotool key F2
        else
            # The Subtitle menu opens on its first entry, Styles Manager;
            # choosing it is the request timed, as F2 is for ours.
            xdotool key alt+s
            sleep 0.3
            start=$(now_ms)
            xdotool key Return
        fi
        manager=$(visible_window "$pid" "$manager_pattern")
        [ -n "$manager" ] && open=$(quiet_since "$pid" "$start")
    fi
    if [ -n "${manager:-}" ] && [ "$open" -ge 0 ]; then
        click "$manager" "${item[@]}"
        quiet_since "$pid" "$(now_ms)" >/dev/null
        point "$manager" "${edit_button[@]}"
        start=$(now_ms)
        xdotool click 1
        editor=$(visible_window "$pid" "$editor_pattern")
        if [ -n "$editor" ]; then
            local to_editor to_list
            to_editor=$(quiet_since "$pid" "$start")
            click "$editor" "${name_field[@]}"
            xdotool key ctrl+a type Renamed
            point "$editor" "${ok_button[@]}"
            start=$(now_ms)
            xdotool click 1
            # Should Aegisub still ask about renaming in the lines, the
            # answer is part of its edit.
            prompt=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Update script\?$' 2>/dev/null | head -1 || true)
            if [ -n "$prompt" ]; then
                echo "styles: $name asked whether to rename in the lines" >&2
                xdotool key Return
            fi
            gone_window "$pid" "$editor"
            to_list=$(quiet_since "$pid" "$start")
            [ "$to_editor" -ge 0 ] && [ "$to_list" -ge 0 ] && edit=$(( to_editor + to_list ))
            # STYLES_SHOTS=FOLDER keeps a picture of the list after the edit,
            # to see that the clicks did what they should.
            if [ -n "${STYLES_SHOTS:-}" ] && command -v ffmpeg >/dev/null; then
                mkdir -p "$STYLES_SHOTS"
                ffmpeg -loglevel error -y -f x11grab -video_size 1920x1080 -i "$DISPLAY" -frames:v 1 \
                    "$STYLES_SHOTS/$name-$(basename "$home").png" || true
            fi
        fi
    fi
    [ "$open" -lt 0 ] && { echo "styles: $name showed no style manager:" >&2; tail -5 "$home/output.txt" >&2; }
    compare_stop "$pid"
    rm -rf "$home"
    echo "$open $edit"
}

names=(ours)
[ "$have_aegisub" = 1 ] && names+=(aegisub)
declare -A opens edits
for run in $(seq 1 "$runs"); do
    for name in "${names[@]}"; do
        read -r open edit < <(run_one "$name")
        [ "$open" -ge 0 ] && opens[$name]+="$open "
        [ "$edit" -ge 0 ] && edits[$name]+="$edit "
        echo "styles: run $run $name open ${open} ms edit ${edit} ms" >&2
    done
done

med() { echo "${1:-}" | tr ' ' '\n' | grep -v '^$' | median; }
ours_open=$(med "${opens[ours]:-}")
ours_edit=$(med "${edits[ours]:-}")
if [ "$have_aegisub" = 1 ]; then
    peer_open=$(med "${opens[aegisub]:-}")
    peer_edit=$(med "${edits[aegisub]:-}")
    awk -v o="$ours_open" -v p="$peer_open" \
        'BEGIN {printf "compare styles-open-1000-ms ours=%dms aegisub=%dms ratio=%.2f\n", o, p, (o > 0 ? p / o : 0)}'
    awk -v o="$ours_edit" -v p="$peer_edit" \
        'BEGIN {printf "compare styles-edit-ms ours=%dms aegisub=%dms ratio=%.2f\n", o, p, (o > 0 ? p / o : 0)}'
fi

property_ms=$("$build/bench/ass_styles_bench" --benchmark_filter='^BM_AssProperty100000' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, '/_median/ { printf "%.2f", $3 }')
awk -v o="$property_ms" \
    'BEGIN {printf "compare ass-property-100000-ms ours=%.4gms limit=300ms ratio=%.2f\n", o, (o > 0 ? 300 / o : 0)}'
