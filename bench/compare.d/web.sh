#!/usr/bin/env bash
# compare.sh [BUILD_DIR] web — the login window and the online pages tab
# against their budgets (the peer column is the limit):
#   login-window-ms     from "not login" until the login page has loaded,
#                       the web engine already running                  limit 500
#   tab-switch-ms       one of 20 open tabs made current and painted     limit 16
#   scripts-20-tabs-ms  the GUI thread's share of running the three page
#                       scripts in 20 tabs                               limit 16
# and the memory with 20 tabs open (this process and the engine's helper
# processes). Medians inside one process (bench/online_pages_bench) under a
# private Xvfb, with a throw-away HOME and the service stand-in on loopback.
set -euo pipefail
source "$(dirname "$0")/../compare-common.sh"

build=$(realpath "${1:-build}")
bench=$build/bench/online_pages_bench
[ -x "$bench" ] || { echo "no $bench: build with -DKESTRANE_BENCH=ON first" >&2; exit 1; }
compare_need Xvfb

compare_workdir web
compare_xvfb
mkdir -p "$work/home/Documents" "$work/runtime"
chmod 700 "$work/runtime"
sandbox=()
# The web engine's sandbox refuses to run as root; as anyone else it stays on.
[ "$(id -u)" -eq 0 ] && sandbox=(QTWEBENGINE_DISABLE_SANDBOX=1)
env "${sandbox[@]}" HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" "$bench" --benchmark_format=json \
    > "$work/web.json" 2>/dev/null

# One JSON run: the memory run's counters are its own (CSV wants them in
# every row).
python3 - "$work/web.json" <<'PY'
import json, sys
runs = {b["run_name"].split("/")[0]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
for name, bench, limit in (("login-window-ms", "BM_LoginWindow", 500), ("tab-switch-ms", "BM_TabSwitch", 16),
                           ("scripts-20-tabs-ms", "BM_Scripts20Tabs", 16)):
    ours = runs[bench]["real_time"]
    print("compare %s ours=%.3f limit=%d ratio=%.2f" % (name, ours, limit, limit / max(ours, 0.001)))
memory = runs["BM_TwentyTabsMemory"]
print("memory tabs-20 program=%.0fMiB engine-processes=%.0fMiB total=%.0fMiB"
      % (memory["main_MiB"], memory["engine_MiB"], memory["main_MiB"] + memory["engine_MiB"]))
PY
