#!/usr/bin/env bash
# run-test.sh offscreen|xvfb EXECUTABLE [ARGS...]
# Runs one test with a HOME of its own, so settings, the data folder and the
# user data folder of the program never touch the real user's files.
set -u
mode=$1; shift
home=$(mktemp -d "${TMPDIR:-/tmp}/kestrane-test-XXXXXX")
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Documents" "$home/Downloads" "$home/.config" "$home/.cache" "$home/.local/share"
export HOME=$home
export XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache XDG_DATA_HOME=$home/.local/share
export XDG_DOCUMENTS_DIR=$home/Documents XDG_DOWNLOAD_DIR=$home/Downloads
export XDG_RUNTIME_DIR=$home/runtime; mkdir -p -m 700 "$XDG_RUNTIME_DIR"
if [ "$mode" = xvfb ]; then
    unset QT_QPA_PLATFORM
    # The web engine's sandbox refuses to run as root; as anyone else it stays on.
    if [ "$(id -u)" -eq 0 ]; then
        export QTWEBENGINE_DISABLE_SANDBOX=1
    fi
    # A test may ask for another screen size (KESTRANE_TEST_SCREEN=WxH).
    xvfb-run -a -s "-screen 0 ${KESTRANE_TEST_SCREEN:-1920x1080}x24" "$@"
    exit $?
fi
export QT_QPA_PLATFORM=offscreen
"$@"
