#!/usr/bin/env bash
# tools/visual-ass-smoke.sh [BUILD] [OUTPUT] — the visual ASS editors driven
# as a user drives them: the program `make run` starts, with a throw-away
# HOME, on a 1366 x 768 Xvfb screen, by xdotool. It opens a clip made by
# ffmpeg and a small .ass file, moves, rotates and recolours a line in
# "Ass Show", draws a mask with the mask editor, and places a PNG and an SVG
# with "Image to ass", checking the saved file after each. One PNG per step
# lands in OUTPUT (default BUILD/visual-ass-smoke); a step that goes wrong
# prints "FAILED step: reason" and the run exits 1. Not a CTest test: it
# needs a whole desktop session's worth of time and is for a developer to
# rerun after changing the editors.
set -euo pipefail
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-$build/visual-ass-smoke}")
cmake --build "$build" --target Kestrane -j6 >/dev/null
rm -rf "$out"
mkdir -p "$out"
home=$(mktemp -d "${TMPDIR:-/tmp}/kestrane-smoke-XXXXXX")
server=
program=
# Ends process $1, which we started, and waits for it: asked first, then
# told, once 5 s have passed.
stop() {
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$1" 2>/dev/null; then
        echo "process $1 did not end when asked"
        kill -9 "$1" 2>/dev/null
    fi
    wait "$1" 2>/dev/null || true
}
cleanup() {
    stop "$program"
    stop "$server"
    rm -rf "$home"
}
trap cleanup EXIT
mkdir -p "$home/Documents" "$home/Downloads" "$home/.config" "$home/.cache" "$home/.local/share"
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache XDG_DATA_HOME=$home/.local/share
export XDG_RUNTIME_DIR=$home/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
# The web engine's sandbox refuses to run as root.
if [ "$(id -u)" -eq 0 ]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi

failures=0
fail() {
    echo "FAILED $1: $2"
    failures=$((failures + 1))
}

# --- The files a user brings ---------------------------------------------
media=$home/Documents
ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc=size=1280x720:rate=25:duration=10 \
    -c:v libx264 -pix_fmt yuv420p "$media/clip.mp4"
# Small: the converter writes one event per pixel.
ffmpeg -hide_banner -loglevel error -y -f lavfi -i "color=c=0x20C040:size=40x24,format=rgba" \
    -frames:v 1 "$media/badge.png"
cat >"$media/star.svg" <<'EOF'
<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80" viewBox="0 0 80 80">
  <polygon points="40,4 50,30 78,30 55,48 64,76 40,58 16,76 25,48 2,30 30,30" fill="#F0C020"/>
</svg>
EOF
subtitle=$media/lines.ass
cat >"$subtitle" <<'EOF'
[Script Info]
ScriptType: v4.00+
PlayResX: 1280
PlayResY: 720

[V4+ Styles]
Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding
Style: Default,DejaVu Sans,60,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,0,2,10,10,10,1

[Events]
Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text
Dialogue: 0,0:00:00.00,0:00:09.00,Default,,0,0,0,,{\pos(640,360)}{TL note}Moving line{\kxyz3}
Dialogue: 0,0:00:01.00,0:00:03.00,Default,,0,0,0,,{\pos(300,600)}Second line
Dialogue: 0,0:00:04.00,0:00:06.00,Default,,0,0,0,,Third line
EOF
cp "$subtitle" "$out/lines-before.ass"

# --- The screen ------------------------------------------------------------
export XAUTHORITY=$home/.Xauthority
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
protocol=$(printf MIT-MAGIC-COOKIE-1 | od -An -tx1 | tr -d ' \n')
: >"$XAUTHORITY"
echo "ffff 0000  0000  0012 $protocol 0010 $cookie" | xauth -q -f "$XAUTHORITY" nmerge -
Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -screen 0 1366x768x24 \
    3>"$home/display" 2>"$home/xvfb.log" &
server=$!
for _ in $(seq 400); do
    [ -s "$home/display" ] && break
    sleep 0.05
done
export DISPLAY=:$(cat "$home/display")

step=0
shot() {
    step=$((step + 1))
    local file
    file=$(printf '%s/%02d-%s.png' "$out" "$step" "$1")
    ffmpeg -hide_banner -loglevel error -y -f x11grab -video_size 1366x768 -i "$DISPLAY" \
        -frames:v 1 "$file"
}

# Waits up to 20 s for a visible window whose title matches $1 and prints its id.
window() {
    local id
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Gives window $1 the keyboard, waiting no more than 5 s: behind a modal
# window it never gets it.
focus() {
    timeout 5 xdotool windowfocus --sync "$1" || echo "window $1 did not take the keyboard"
}

# Window $1's top-left corner on the screen, as "X Y".
origin() {
    xdotool getwindowgeometry "$1" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p'
}

# Moves the pointer to (x, y) inside window $1 and clicks button $2 (default left).
click_at() {
    local o
    read -r -a o <<<"$(origin "$1")"
    xdotool mousemove $((o[0] + $2)) $((o[1] + $3)) click "${4:-1}"
}

# Drags with the left button through the points "x,y ..." of window $1, a
# few steps each way, as a hand does.
drag_through() {
    local win=$1 o first=1 p
    shift
    read -r -a o <<<"$(origin "$win")"
    for p in "$@"; do
        xdotool mousemove $((o[0] + ${p%,*})) $((o[1] + ${p#*,}))
        if [ $first = 1 ]; then
            sleep 0.2
            xdotool mousedown 1
            first=0
        fi
        sleep 0.05
    done
    xdotool mouseup 1
}

# Types path $1 into the file dialog titled $2 and opens it.
choose_file() {
    local dialog
    dialog=$(window "$2") || return 1
    focus "$dialog"
    sleep 0.3
    xdotool type --delay 5 "$1"
    xdotool key Return
}

# Saves the document with the page's key and waits for the file to change.
save() {
    local before
    before=$(stat -c %Y.%s "$subtitle")
    focus "$(mainwin)"
    xdotool key ctrl+s
    for _ in $(seq 50); do
        [ "$(stat -c %Y.%s "$subtitle")" != "$before" ] && return 0
        sleep 0.1
    done
    sleep 1
}

expect() { # step, file, extended regular expression that must match
    grep -Eq -- "$3" "$2" || fail "$1" "no line matching $3"
}

"$build/bin/Kestrane" >"$out/program.log" 2>&1 &
program=$!
# The main window is made again once a video needs OpenGL: ask for it each time.
mainwin() { window "Quorvel"; }
mainwin >/dev/null || { fail start "no main window"; exit 1; }
start=$(window "开始页") || true
sleep 2
shot start
[ -n "$start" ] && { focus "$start"; xdotool key Escape; sleep 0.5; }

# --- Open the subtitle and the clip ---------------------------------------
focus "$(mainwin)"
xdotool key ctrl+o
choose_file "$subtitle" "字幕文件" || fail open-subtitle "no file dialog"
preview=$(window "文本预览") || fail open-subtitle "no text preview"
sleep 0.5
shot subtitle-preview
click_at "$preview" 709 569
sleep 1
click_at "$(mainwin)" 607 63
choose_file "$media/clip.mp4" "视频文件" || fail open-video "no file dialog"
sleep 5
shot opened

# --- "Ass Show" on the first line -----------------------------------------
# The last entry of the table's menu; Up from the top wraps round to it.
click_at "$(mainwin)" 900 297 3
sleep 0.5
shot table-menu
xdotool key Up Return
show=$(window "ASS 可视化编辑") || { fail ass-show "the line editor did not open"; exit 1; }
sleep 3
xdotool mousemove 700 700
shot ass-show
# The overlay: 743 x 412 at (47, 6) in the window, the script 1280 x 720.
at() { echo "$((47 + $1 * 743 / 1280)),$((6 + $2 * 412 / 720))"; }
click_at "$show" 20 55
sleep 0.5
shot ass-show-drag-mode
drag_through "$show" "$(at 640 365)" "$(at 600 330)" "$(at 500 260)" "$(at 420 220)" "$(at 400 210)"
sleep 1.5
xdotool mousemove 700 700
shot ass-show-dragged
click_at "$show" 20 90
sleep 0.5
# A quarter turn against the clock round the new position.
drag_through "$show" "$(at 520 210)" "$(at 515 180)" "$(at 500 150)" "$(at 470 120)" "$(at 430 95)" "$(at 400 90)"
sleep 1.5
xdotool mousemove 700 700
shot ass-show-rotated
click_at "$show" 225 579
colours=$(window "选择颜色") || fail ass-show "no colour window"
sleep 0.5
shot colour-window
# The HTML field by its key, then OK as the default button.
focus "$colours"
xdotool key alt+h ctrl+a
xdotool type "#ff4000"
xdotool key Tab Return
sleep 1.5
xdotool mousemove 700 700
shot ass-show-coloured
# Ctrl+Z in the editor's text box takes back the colour only, Ctrl+Y brings it back.
click_at "$show" 600 660
xdotool key ctrl+z
sleep 1.5
xdotool mousemove 700 700
shot ass-show-colour-undone
focus "$show"
xdotool key Escape
sleep 1
save
cp "$subtitle" "$out/lines-after-editor-undo.ass"
line=$(grep -F 'Moving line' "$subtitle" || true)
echo "$line" | grep -Fq '\c&H' && fail ass-show-undo "the colour is still there: $line"
echo "$line" | grep -Fq '\frz' || fail ass-show-undo "more than the colour was undone: $line"
click_at "$(mainwin)" 900 297 3
sleep 0.5
xdotool key Up Return
show=$(window "ASS 可视化编辑") || { fail ass-show "the line editor did not open again"; exit 1; }
sleep 2
click_at "$show" 600 660
xdotool key ctrl+y
sleep 1.5
xdotool mousemove 700 700
shot ass-show-colour-redone
focus "$show"
xdotool key Escape
sleep 1
save
shot saved-after-ass-show
cp "$subtitle" "$out/lines-after-ass-show.ass"
line=$(grep -F 'Moving line' "$subtitle" || true)
echo "$line" | grep -q '{\\pos(640,360)' && fail ass-show "the line did not move: $line"
echo "$line" | grep -Eq '\\pos\((3[6-9][0-9]|4[0-3][0-9])(\.[0-9]+)?,(1[89][0-9]|2[0-3][0-9])(\.[0-9]+)?\)' || fail ass-show "not moved to about (400, 210): $line"
echo "$line" | grep -Eq '\\frz(8[0-9]|9[0-9]|10[0-9])' || fail ass-show "not turned about a quarter: $line"
echo "$line" | grep -Fq '\c&H0040FF&' || fail ass-show "not recoloured: $line"
echo "$line" | grep -Fq '{TL note}Moving line{\kxyz3}' || fail ass-show "comment or unknown tag lost: $line"

# --- The mask editor ------------------------------------------------------
click_at "$(mainwin)" 749 156
sleep 0.5
click_at "$(mainwin)" 912 198
mask=$(window "ASS 遮罩编辑") || { fail mask "the mask editor did not open"; exit 1; }
sleep 2
xdotool mousemove 700 700
shot mask-editor
# The preview: 646 x 372 at (11, 11) in the window.
drag_through "$mask" "196,78" "230,100" "300,150" "370,200" "396,228"
sleep 1
xdotool mousemove 700 700
shot mask-drawn
click_at "$mask" 530 600
sleep 1.5
shot mask-created
save
cp "$subtitle" "$out/lines-after-mask.ass"
expect mask "$subtitle" '^Dialogue: -1,0:00:00\.00,0:00:09\.00,.*\\clip\(3[0-9]{2}, 1[0-9]{2}, 7[0-9]{2}, 4[0-9]{2}\)\}m 0 0 l 2560 0 2560 720 0 720'

# --- Image to ass: a PNG, then an SVG -------------------------------------
place_picture() { # step, file, the drag's points "x,y" in the window
    click_at "$(mainwin)" 1002 198
    local editor
    editor=$(window "图片转 ASS") || { fail "$1" "the picture editor did not open"; return 1; }
    sleep 2
    click_at "$editor" 870 388
    choose_file "$2" "图片文件" || { fail "$1" "no file dialog"; return 1; }
    sleep 3
    xdotool mousemove 700 760
    shot "$1-chosen"
    local name=$1
    shift 2
    drag_through "$editor" "$@"
    set -- "$name"
    sleep 1
    xdotool mousemove 700 760
    shot "$1-moved"
    click_at "$editor" 753 689
    sleep 2
    shot "$1-inserted"
}
before=$(grep -c '^Dialogue' "$subtitle")
# The preview: 622 x 350 at (139, 11) in the window; a new picture stands at (0, 0).
# Pressed at its middle: the handles of a small picture cover its edges.
place_picture png "$media/badge.png" "148,16" "156,22" "250,100" "345,164"
save
png_lines=$(($(grep -c '^Dialogue' "$subtitle") - before))
[ "$png_lines" -eq 960 ] || fail png "$png_lines lines inserted for a 40 x 24 picture, not 960"
expect png "$subtitle" '\\fscx100\\fscy100\\1c&H40C020&.*\\pos\((41[0-9]|40[0-9]), (30[0-9]|31[0-9])\)'
# The editor keeps the last place, (405, 304); the star is 80 x 80.
place_picture svg "$media/star.svg" "$((139 + 405 * 622 / 1280 + 19)),$((11 + 304 * 350 / 720 + 19))" \
    "450,140" "$((139 + 405 * 622 / 1280 + 19 + 200)),$((11 + 304 * 350 / 720 + 19 - 60))"
save
cp "$subtitle" "$out/lines-after-pictures.ass"
svg_lines=$(($(grep -c '^Dialogue' "$subtitle") - before - png_lines))
[ "$svg_lines" -ge 1 ] || fail svg "no line inserted for the SVG"
expect svg "$subtitle" '\\fscx100\\fscy100\\1c&H20C0F0&.*\\pos\(8[0-9]{2}, ?1[0-9]{2}\)\\p1\}m 40 4'
focus "$(mainwin)"
xdotool key ctrl+z
sleep 1
shot undone
save
cp "$subtitle" "$out/lines-after-undo.ass"
left=$(($(grep -c '^Dialogue' "$subtitle") - before))
[ "$left" -eq "$png_lines" ] || fail undo "one undo left $left picture lines, not the PNG's $png_lines"
grep -q 'm 40 4 l 50 30' "$subtitle" && fail undo "the SVG line is still there"

ls "$out"/*.png
if [ "$failures" -gt 0 ]; then
    echo "$failures step(s) failed; screenshots and files in $out"
    exit 1
fi
echo "all steps passed; screenshots and files in $out"
