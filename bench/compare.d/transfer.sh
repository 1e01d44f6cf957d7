#!/usr/bin/env bash
# compare.sh [BUILD_DIR] transfer — the service client over the stand-in,
# which runs in its own process (bin/kestrane-fake-service):
#   upload-1GiB-MBps     Uploader in 4 MiB signed parts (bench/transfer_run)
#                        against curl posting the file to the stand-in's
#                        /sink (-X POST -T: --data-binary reads the whole
#                        file into memory first and refuses 1 GiB)
#   download-1GiB-MBps   Downloader against curl -o, the same file
#                        (both interleaved, medians of 5, MB = 10^6 bytes)
#   resume-upload-resent-bytes
#                        bytes sent twice after kill -9 at a random point and
#                        a restart, as the stand-in counts them; the worst of
#                        3 runs killed before their end, each result's MD5
#                        equal to the source's; against one part (4194304)
#   resume-download-lost-bytes
#                        the same for a download, as the client counts it: the
#                        bytes it had read when it died less the first byte its
#                        resumed request asks for; against 1 MiB. The run
#                        kills itself (SIGKILL) at a byte count drawn here and
#                        prints its exact read count first: the progress
#                        signal a kill from outside could be compared with
#                        lags the reads by more than the write buffer holds
#   stand-in-pace-ratio-up / stand-in-pace-ratio-down
#                        the stand-in's own pace: 64 MiB through curl with the
#                        pace set to 20 MB/s, the speed reached against the
#                        pace (within 10 %: ratio 0.90 to 1.10)
#   push-to-signal-ms    a pushed notice until WebSocketClient's signal,
#                        p99 of 1,000, limit 16
#   api-stall-ms         the longest the event loop is held while 500 web API
#                        requests are in flight, median of 5, limit 16
set -euo pipefail
source "$(dirname "$0")/../compare-common.sh"

build=$(realpath "${1:-build}")
run=$build/bench/transfer_run
latency=$build/bench/service_latency
fake=$build/bin/kestrane-fake-service
for program in "$run" "$latency" "$fake"; do
    [ -x "$program" ] || { echo "no $program: build with -DKESTRANE_BENCH=ON first" >&2; exit 1; }
done
compare_need curl md5sum

compare_workdir transfer
service_pid=
stop_service() {
    [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null || true
    compare_cleanup
}
trap stop_service EXIT

mkdir -p "$work/files" "$work/out"
size=1073741824
head -c "$size" /dev/urandom > "$work/files/big.bin"
source_md5=$(md5sum < "$work/files/big.bin" | cut -d' ' -f1)

stand_in_url() { # stand_in_url OUTPUT — the address a starting stand-in prints
    for _ in $(seq 100); do
        grep -q KESTRANE_SERVICE_URL "$1" 2>/dev/null && break
        sleep 0.05
    done
    sed -n 's/^KESTRANE_SERVICE_URL=//p' "$1"
}

"$fake" --port 0 --download-folder "$work/files" --forget-uploads > "$work/service.out" 2>/dev/null &
service_pid=$!
url=$(stand_in_url "$work/service.out")
[ -n "$url" ] || { echo "the stand-in did not start" >&2; exit 1; }
host=${url#http://}

seconds_of() { # seconds_of CMD... — wall time of a run that must succeed
    local start end
    start=$(date +%s%N)
    "$@" > "$work/run.out" 2>&1 || { echo "failed: $*" >&2; tail -3 "$work/run.out" >&2; exit 1; }
    end=$(date +%s%N)
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", (e - s) / 1e9 }'
}
mbps() { awk -v b="$size" -v s="$1" 'BEGIN { printf "%.1f\n", b / 1e6 / (s > 0 ? s : 0.001) }'; }
stat_of() { # stat_of KEY PATH_OR_SESSION — one number or text of GET /stats
    curl -s "$url/stats" | python3 -c "import json,sys; print(json.load(sys.stdin)['data']['$1'].get('$2', 0))"
}

up_ours=() up_curl=() down_ours=() down_curl=()
for round in 1 2 3 4 5; do
    t=$(seconds_of "$run" upload "$host" "$work/files/big.bin" "speed$round")
    up_ours+=("$(mbps "$t")")
    t=$(seconds_of curl -sf -o /dev/null -H 'Content-Type: application/octet-stream' \
        -X POST -T "$work/files/big.bin" "$url/sink")
    up_curl+=("$(mbps "$t")")
    t=$(seconds_of "$run" download "$url/files/big.bin" "$work/out/ours.bin")
    down_ours+=("$(mbps "$t")")
    rm -f "$work/out/ours.bin"
    t=$(seconds_of curl -sf -o "$work/out/curl.bin" "$url/files/big.bin")
    down_curl+=("$(mbps "$t")")
    rm -f "$work/out/curl.bin"
done
report_speed() { # NAME OURS... -- PEERS...
    local name=$1 ours peer
    shift
    ours=$(printf '%s\n' "${@:1:5}" | median)
    peer=$(printf '%s\n' "${@:6:5}" | median)
    awk -v n="$name" -v o="$ours" -v p="$peer" \
        'BEGIN { printf "compare %s ours=%.1f curl=%.1f ratio=%.2f\n", n, o, p, o / (p > 0 ? p : 0.001) }'
}
report_speed upload-1GiB-MBps "${up_ours[@]}" "${up_curl[@]}"
report_speed download-1GiB-MBps "${down_ours[@]}" "${down_curl[@]}"

# A random point in the first 70 % of a run's time, in seconds (a run that
# still ended before it is not counted).
random_point() { awk -v m="$1" -v r="$RANDOM" 'BEGIN { printf "%.2f\n", 0.2 + m * 0.7 * r / 32768 }'; }
# A byte count in the first 70 % of the file, past its first 5 %.
random_byte() { awk -v b="$size" -v r="$RANDOM" -v q="$RANDOM" 'BEGIN { printf "%d\n", b * (0.05 + 0.65 * (r * 32768 + q) / 1073741824) }'; }
upload_seconds=$(printf '%s\n' "${up_ours[@]}" | median | awk -v b="$size" '{ print b / 1e6 / $1 }')

session_md5s() { # session_md5s SESSION — the MD5s of its finished uploads, as the stand-in has them
    curl -s "$url/stats" | python3 -c "import json,sys; d=json.load(sys.stdin)['data']['uploadMd5']; print(' '.join(v for k, v in d.items() if k.startswith('$1-')))"
}
worst_up=0
valid=0
for attempt in 1 2 3 4 5 6; do
    [ "$valid" -ge 3 ] && break
    session=resume$attempt
    before=$(stat_of bodyBytesRead /pc/upload)
    "$run" upload "$host" "$work/files/big.bin" "$session" > "$work/kill.out" 2>&1 &
    pid=$!
    sleep "$(random_point "$upload_seconds")"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    grep -q '^done' "$work/kill.out" && continue # ended before the kill: no resume to measure
    # Killed while the stand-in assembled and hashed the whole file, before
    # its answer: the session is complete there, and a resume would be a new
    # upload of the same file, not a resume to measure.
    [ -n "$(session_md5s "$session")" ] && continue
    valid=$((valid + 1))
    from=$(awk '$1 == "pos" { p = $2 } END { print p + 0 }' "$work/kill.out")
    t=$(seconds_of "$run" upload "$host" "$work/files/big.bin" "$session" "$from")
    after=$(stat_of bodyBytesRead /pc/upload)
    sessions=$(session_md5s "$session")
    [ "$sessions" = "$source_md5" ] || { echo "upload after a kill: MD5 $sessions, not $source_md5" >&2; exit 1; }
    resent=$(( after - before - size ))
    [ "$resent" -gt "$worst_up" ] && worst_up=$resent
done
echo "compare resume-upload-resent-bytes ours=$worst_up limit=4194304 ratio=$(awk -v o="$worst_up" 'BEGIN { printf "%.2f", 4194304 / (o > 0 ? o : 1) }')"

worst_down=0
worst_lost=0
valid=0
for attempt in 1 2 3 4 5 6; do
    [ "$valid" -ge 3 ] && break
    target=$work/out/resume$attempt.bin
    before=$(stat_of bodyBytesSent /files/big.bin)
    "$run" download "$url/files/big.bin" "$target" "$(random_byte)" > "$work/kill.out" 2>&1 || true
    if ! grep -q '^read' "$work/kill.out"; then
        rm -f "$target" "$target.part" # ended without its kill: no resume to measure
        continue
    fi
    valid=$((valid + 1))
    # What the client itself lost: the bytes it had read when it died against
    # where the resumed request starts (what its side file holds).
    got=$(awk '$1 == "read" { g = $2 } END { print g + 0 }' "$work/kill.out")
    held=$(stat -c %s "$target.part" 2>/dev/null || echo 0)
    lost=$(( got > held ? got - held : 0 ))
    [ "$lost" -gt "$worst_lost" ] && worst_lost=$lost
    t=$(seconds_of "$run" download "$url/files/big.bin" "$target")
    md5=$(md5sum < "$target" | cut -d' ' -f1)
    [ "$md5" = "$source_md5" ] || { echo "download after a kill: MD5 $md5, not $source_md5" >&2; exit 1; }
    rm -f "$target"
    # What the stand-in sent, bytes the killed run never read from its
    # socket included: an upper bound of what was fetched twice.
    after=$(stat_of bodyBytesSent /files/big.bin)
    resent=$(( after - before - size ))
    [ "$resent" -gt "$worst_down" ] && worst_down=$resent
done
echo "# resume-download-resent-bytes=$worst_down (all the stand-in sent twice, the killed run's socket buffers included)"
echo "compare resume-download-lost-bytes ours=$worst_lost limit=1048576 ratio=$(awk -v o="$worst_lost" 'BEGIN { printf "%.2f", 1048576 / (o > 0 ? o : 1) }')"

# The stand-in's pace, both ways, on a stand-in of its own.
pace=20000000
head -c 67108864 /dev/urandom > "$work/files/paced.bin"
"$fake" --port 0 --download-folder "$work/files" --forget-uploads --keep-alive \
    --pace /sink=$pace --pace /files/paced.bin=$pace > "$work/paced.out" 2>/dev/null &
paced_pid=$!
paced_url=$(stand_in_url "$work/paced.out")
[ -n "$paced_url" ] || { echo "the paced stand-in did not start" >&2; exit 1; }
t_up=$(seconds_of curl -sf -o /dev/null -H 'Content-Type: application/octet-stream' \
    -X POST -T "$work/files/paced.bin" "$paced_url/sink")
t_down=$(seconds_of curl -sf -o /dev/null "$paced_url/files/paced.bin")
kill "$paced_pid" 2>/dev/null || true
for way in up down; do
    t=$t_up
    [ "$way" = down ] && t=$t_down
    awk -v w="$way" -v t="$t" -v p="$pace" 'BEGIN { r = 67108864 / (t > 0 ? t : 0.001) / p
        printf "compare stand-in-pace-ratio-%s ours=%.2f limit=1.00 ratio=%.2f\n", w, r, r }'
done

push=$("$latency" push 1000 2>/dev/null | awk '$1 == "p99" { print $2 }')
awk -v o="$push" 'BEGIN { printf "compare push-to-signal-ms ours=%.3f limit=16 ratio=%.2f\n", o, 16 / (o > 0 ? o : 0.001) }'

stalls=()
for _ in 1 2 3 4 5; do
    stalls+=("$("$latency" stall "$url" 500 2>/dev/null | awk '$1 == "max-stall" { print $2 }')")
done
stall=$(printf '%s\n' "${stalls[@]}" | median)
awk -v o="$stall" 'BEGIN { printf "compare api-stall-ms ours=%.3f limit=16 ratio=%.2f\n", o, 16 / (o > 0 ? o : 0.001) }'
