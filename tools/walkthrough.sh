#!/usr/bin/env bash
# tools/walkthrough.sh [BUILD] [OUTPUT] — the walk-through of the online side
# (login, machine translation, an AI task to its opening, cloud term bases
# and a conflict settled on the conflict page, logout) in the real main
# window under Xvfb, against the service's stand-in, with a throw-away HOME.
# One PNG per step lands in OUTPUT (default BUILD/walkthrough); the run
# prints "FAILED step: reason" for each step that went wrong and exits 1.
set -euo pipefail
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-$build/walkthrough}")
cmake --build "$build" --target kestrane_walkthrough -j4 >/dev/null
rm -rf "$out"
mkdir -p "$out"
home=$(mktemp -d "${TMPDIR:-/tmp}/kestrane-walk-XXXXXX")
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Documents" "$home/Downloads"
# The web engine's sandbox refuses to run as root.
if [ "$(id -u)" -eq 0 ]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
HOME=$home XDG_RUNTIME_DIR=$home xvfb-run -a -s "-screen 0 1920x1080x24" \
    "$build/bin/kestrane_walkthrough" "$out"
