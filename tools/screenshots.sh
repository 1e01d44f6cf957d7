#!/usr/bin/env bash
# tools/screenshots.sh [BUILD] [OUTPUT] — PNGs of the main window and each
# shared widget, drawn under Xvfb with a throw-away HOME; the windows a small
# screen tests (the main window, the checks, compare-and-mix, the project
# list, the batch conversion) again on a 1366 x 768 screen into OUTPUT/1366x768.
# Default OUTPUT: BUILD/screenshots. docs/screenshots/editing_page_video.png
# (a document, a clip made by ffmpeg and its waveform from our audiowaveform)
# and editing_page_timeline.png in the README are copied from here by hand
# when the window changes.
set -euo pipefail
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-$build/screenshots}")
cmake --build "$build" --target kestrane_screenshots -j6 >/dev/null
home=$(mktemp -d "${TMPDIR:-/tmp}/kestrane-shots-XXXXXX")
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Documents" "$home/Downloads"
# The web engine's sandbox refuses to run as root.
if [ "$(id -u)" -eq 0 ]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
HOME=$home XDG_RUNTIME_DIR=$home xvfb-run -a -s "-screen 0 1920x1080x24" \
    "$build/bin/kestrane_screenshots" "$out"
HOME=$home XDG_RUNTIME_DIR=$home xvfb-run -a -s "-screen 0 1366x768x24" \
    "$build/bin/kestrane_screenshots" "$out/1366x768" main checks compare settings export toolbox
ls "$out"/*.png "$out"/1366x768/*.png
