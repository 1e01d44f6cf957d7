#!/usr/bin/env bash
# compare.sh [BUILD_DIR] cloud — a cloud task of 20 parts x 3 versions x 500
# lines, served by the stand-in in its own process (bin/kestrane-fake-service):
#   compare cloud-open-ms ours=..ms curl=..ms ratio=R
#       ours: the editing page from the pull to every sub-unit stored and the
#       first part in the table (bench/cloud_task_measure); the peer: one
#       curl process sending the same 62 requests (--parallel), its replies
#       written to files; interleaved, medians of RUNS (default 5)
#   compare cloud-open-stall-ms ours=..ms limit=50 ratio=R
#       the longest gap between ticks of a 1 ms GUI-thread timer from the
#       pull until the opening's last render copy, median of the same runs
#   compare cloud-timers-idle-percent ours=..% limit=1 ratio=R
#       the program's processor time with the task open and left alone for
#       IDLE_SECONDS (default 25, two progress polls), median of 3
#   compare push-subs-2000-ms ours=..ms limit=20 ratio=R    building one push of 2,000 lines
#   compare cloud-combine-ms  ours=..ms limit=50 ratio=R    the render copy of 20 parts x 500 lines
# The stand-in keeps its connections alive between requests, as a service
# does, for both sides (--no-keep-alive would close each after its reply).
# The page runs offscreen; R > 1: we are faster, or within the budget.
set -euo pipefail
source "$(dirname "$0")/../compare-common.sh"

build=$(realpath "${1:-build}")
bench=$build/bench/cloud_bench
measure=$build/bench/cloud_task_measure
fake=$build/bin/kestrane-fake-service
for program in "$bench" "$measure" "$fake"; do
    [ -x "$program" ] || { echo "no $program: build with -DKESTRANE_BENCH=ON first" >&2; exit 1; }
done
compare_need curl
runs=${RUNS:-5}
idle_seconds=${IDLE_SECONDS:-25}
task=57 parts=20 versions=3 lines=500

compare_workdir cloud
service_pid=
stop_service() {
    [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null || true
    compare_cleanup
}
trap stop_service EXIT

"$fake" --port 0 --cloud-task "$task,$parts,$versions,$lines" > "$work/service.out" 2>/dev/null &
service_pid=$!
for _ in $(seq 100); do
    grep -q KESTRANE_SERVICE_URL "$work/service.out" 2>/dev/null && break
    sleep 0.05
done
url=$(sed -n 's/^KESTRANE_SERVICE_URL=//p' "$work/service.out")
[ -n "$url" ] || { echo "the stand-in did not start" >&2; exit 1; }

# The requests an opening sends: the detail, the parts' progress and the
# lines of every part in every version (part ids from 10, versions -1, 1, 2).
mkdir -p "$work/replies"
{
    printf 'url = "%s/pc/queryTranslateDetail"\ndata = "taskId=%s"\noutput = "%s/replies/detail"\n' "$url" "$task" "$work"
    printf 'next\nurl = "%s/pc/queryAllTransParts"\ndata = "taskId=%s"\noutput = "%s/replies/parts"\n' "$url" "$task" "$work"
    for ((p = 10; p < 10 + parts; ++p)); do
        for snap in -1 $(seq 1 $((versions - 1))); do
            printf 'next\nurl = "%s/pc/queryTransSubs"\nheader = "Content-Type: application/json"\n' "$url"
            printf 'data = "{\\"partId\\":%s,\\"snapId\\":%s}"\noutput = "%s/replies/part_%s_%s"\n' \
                "$p" "$snap" "$work" "$p" "$snap"
        done
    done
} > "$work/curl.conf"
requests=$(grep -c '^url' "$work/curl.conf")
[ "$requests" -eq 62 ] || { echo "the curl side has $requests requests, not 62" >&2; exit 1; }

run_ours() { # MODE ARGS... — the measuring program under a HOME of its own
    local home
    home=$(mktemp -d "$work/home-XXXXXX")
    mkdir -p "$home/Documents"
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache \
        XDG_RUNTIME_DIR=$home "$measure" "$@" 2>"$work/measure.err" \
        || { echo "failed: cloud_task_measure $*" >&2; tail -5 "$work/measure.err" >&2; exit 1; }
    rm -rf "$home"
}
curl_ms() {
    rm -f "$work"/replies/*
    local start end
    start=$(date +%s%N)
    curl -s --no-progress-meter --fail --parallel -K "$work/curl.conf" 2>/dev/null || { echo "curl failed" >&2; exit 1; }
    end=$(date +%s%N)
    [ "$(ls "$work/replies" | wc -l)" -eq 62 ] || { echo "curl did not store 62 replies" >&2; exit 1; }
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f\n", (e - s) / 1e6 }'
}

open_ours=() stall_ours=() open_curl=()
for ((round = 0; round < runs; ++round)); do
    read -r ms stall < <(run_ours open "$url" "$task")
    open_ours+=("$ms")
    stall_ours+=("$stall")
    open_curl+=("$(curl_ms)")
done
ours=$(printf '%s\n' "${open_ours[@]}" | median)
peer=$(printf '%s\n' "${open_curl[@]}" | median)
stall=$(printf '%s\n' "${stall_ours[@]}" | median)
idle=$(for _ in 1 2 3; do run_ours idle "$url" "$task" "$idle_seconds"; done | median)

ratio() { awk -v o="$1" -v p="$2" 'BEGIN { printf "%.2f", (o > 0 ? p / o : 0) }'; }
echo "compare cloud-open-ms ours=${ours}ms curl=${peer}ms ratio=$(ratio "$ours" "$peer")"
echo "compare cloud-open-stall-ms ours=${stall}ms limit=50 ratio=$(ratio "$stall" 50)"
echo "compare cloud-timers-idle-percent ours=${idle}% limit=1 ratio=$(ratio "$idle" 1)"

median_ms() {
    "$bench" --benchmark_filter="^$1\$" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_format=csv 2>/dev/null | awk -F, '/_median/ { printf "%.2f", $3 }'
}
report() {
    local name=$1 ours=$2 limit=$3
    echo "compare $name ours=${ours}ms limit=$limit ratio=$(ratio "$ours" "$limit")"
}
report push-subs-2000-ms "$(median_ms BM_PushLines2000)" 20
report cloud-combine-ms "$(median_ms BM_CombineVersion)" 50
