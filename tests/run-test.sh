#!/usr/bin/env bash
# run-test.sh offscreen|xvfb|openbox EXECUTABLE [ARGS...]
# openbox: under Xvfb with the openbox window manager running, so windows are
# framed, placed and closed (Alt+F4, the title bar's button) as on a desktop.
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
if [ "$mode" = xvfb ] || [ "$mode" = openbox ]; then
    unset QT_QPA_PLATFORM
    # The web engine's sandbox refuses to run as root; as anyone else it stays on.
    if [ "$(id -u)" -eq 0 ]; then
        export QTWEBENGINE_DISABLE_SANDBOX=1
    fi
    # The server takes a free display itself (-displayfd). xvfb-run -a picks a
    # number first and starts its server after, so two tests starting at once
    # could take the same one, and one of them then reached the other's server
    # without its key.
    export XAUTHORITY=$home/.Xauthority
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    protocol=$(printf MIT-MAGIC-COOKIE-1 | od -An -tx1 | tr -d ' \n')
    # A wildcard entry (no address, no display number) serves whichever
    # display the server takes.
    : >"$XAUTHORITY"
    echo "ffff 0000  0000  0012 $protocol 0010 $cookie" | xauth -q -f "$XAUTHORITY" nmerge -
    # A test may ask for another screen size (KESTRANE_TEST_SCREEN=WxH).
    Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp \
        -screen 0 "${KESTRANE_TEST_SCREEN:-1920x1080}x24" 3>"$home/display" 2>"$home/xvfb.log" &
    server=$!
    trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$home"' EXIT
    # The number is written once the server takes connections.
    for _ in $(seq 400); do
        [ -s "$home/display" ] && break
        kill -0 $server 2>/dev/null || break
        sleep 0.05
    done
    if [ ! -s "$home/display" ]; then
        cat "$home/xvfb.log" >&2
        echo "run-test.sh: Xvfb did not start" >&2
        exit 1
    fi
    export DISPLAY=:$(head -n1 "$home/display")
    if [ "$mode" = openbox ]; then
        # The window manager says it is ready by running its start-up command;
        # only then does it frame the windows the test opens.
        openbox --sm-disable --startup "touch $home/wm-ready" >"$home/openbox.log" 2>&1 &
        wm=$!
        trap 'kill $wm $server 2>/dev/null; wait $wm $server 2>/dev/null; rm -rf "$home"' EXIT
        for _ in $(seq 400); do
            [ -e "$home/wm-ready" ] && break
            kill -0 $wm 2>/dev/null || break
            sleep 0.05
        done
        if [ ! -e "$home/wm-ready" ]; then
            cat "$home/openbox.log" >&2
            echo "run-test.sh: openbox did not start" >&2
            exit 1
        fi
    fi
    "$@"
    exit $?
fi
export QT_QPA_PLATFORM=offscreen
"$@"
