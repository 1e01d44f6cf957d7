#!/usr/bin/env bash
# compare.sh [BUILD_DIR] transfer-page — the file transfer tab and its rows.
#
#   transfer-page-10000-ms    the page built (and shown) from a store of
#                             10,000 tasks; budget limit=500
#   transfer-totals-ms        the one-second refresh over those rows, with 100
#                             downloads running; limit=16
#   transfer-scroll-frame-ms  one half-page scroll, repainted; limit=16
#   transfer-add-remove-ms    a new task in and out again; limit=16
#   transfer-page-MB          peak resident set of that run (no peer)
#   store-save-ms             one whole-store write of those tasks (no peer): what
#                             the background compaction of the journal costs
#   upload-row-1GiB-MBps      a 1 GiB audio source through an upload row
#                             (hash, then upload to the stand-in service) against
#                             md5sum followed by one curl posting the same parts
#                             to the same service on one kept-alive connection,
#                             as the row sends them; interleaved, medians of 5
#   md5-2GiB                  Md5Calculator against md5sum, whole processes
set -euo pipefail
source "$(dirname "$0")/../compare-common.sh"

build=$(realpath "${1:-build}")
measure=$build/bench/transfer_measure
service=$build/bin/kestrane-fake-service
for program in "$measure" "$service"; do
    [ -x "$program" ] || { echo "no $program: build with -DKESTRANE_BENCH=ON first" >&2; exit 1; }
done
compare_need md5sum curl
compare_workdir transfer

# The stand-in service in its own process, before anything is measured: a
# new task asks it for its upload host, and without it would wait for the
# network's time-out.
# It forgets finished uploads: each run sends a whole 1 GiB.
# A slow file for the running downloads of the refresh figure.
mkdir -p "$work/files"
head -c 67108864 /dev/zero > "$work/files/slow.bin"
"$service" --forget-uploads --download-folder "$work/files" --pace /files/slow.bin=200000 \
    > "$work/service.out" 2>&1 &
service_pid=$!
trap 'kill $service_pid 2>/dev/null || true; compare_cleanup' EXIT
for _ in $(seq 50); do grep -q KESTRANE_SERVICE_URL "$work/service.out" && break; sleep 0.1; done
url=$(sed -n 's/^KESTRANE_SERVICE_URL=//p' "$work/service.out")
[ -n "$url" ] || { echo "the stand-in service did not start" >&2; exit 1; }

line=$(KESTRANE_SERVICE_URL=$url KESTRANE_SLOW_FILE_URL=$url/files/slow.bin QT_QPA_PLATFORM=offscreen HOME=$work \
    "$measure" page 10000 2> "$work/page.err")
echo "# ours: $line"
value() { echo "$line" | tr ' ' '\n' | sed -n "s/^$1=//p"; }
for entry in "transfer-page-10000-ms page-ms 500" "transfer-totals-ms totals-ms 16" \
             "transfer-scroll-frame-ms scroll-ms 16" "transfer-add-remove-ms add-remove-ms 16"; do
    set -- $entry
    # A figure below the clock's reach counts as 0.001 ms for the ratio.
    awk -v n="$1" -v o="$(value "$2")" -v l="$3" 'BEGIN {
        printf "compare %s ours=%.3f limit=%d ratio=%.2f\n", n, o, l, l / (o < 0.001 ? 0.001 : o) }'
done
awk -v kb="$(value peak-kb)" 'BEGIN { printf "# transfer-page-MB peak=%.1f\n", kb / 1024 }'
# Adding and removing only journal their change; the whole store is written
# on the writer thread.
echo "# store-save-ms=$(value store-save-ms) (one whole-store write of those 10,000 tasks)"

head -c 1073741824 /dev/urandom > "$work/source.flac"
part=4194304
size=$(stat -c %s "$work/source.flac")
# The peer's parts, cut once before the rounds: curl sends each from its own
# file.
mkdir -p "$work/parts"
split -b "$part" -a 4 -d "$work/source.flac" "$work/parts/p."
peer_upload() { # md5sum, then every 4 MiB part posted as the row would
    md5sum "$work/source.flac" > /dev/null
    local session="peer-$RANDOM" offset=0 index=0 config="$work/parts.curl"
    : > "$config"
    # One curl for all parts, so that it keeps its connection from part to
    # part as the row does; each part signed as the uploader signs (the
    # build's uploader key, empty by default).
    while [ "$offset" -lt "$size" ]; do
        local length=$(( size - offset < part ? size - offset : part ))
        local r s
        r=$(now_ms)
        s=$(printf '%s%s' "$r" "${KESTRANE_UPLOADER_SECRET:-}" | sha1sum | cut -d' ' -f1)
        [ "$index" -gt 0 ] && echo "next" >> "$config"
        {
            echo "url = \"$url/pc/upload?r=$r&s=$s\""
            echo "request = \"POST\""
            printf 'upload-file = "%s/parts/p.%04d"\n' "$work" "$index"
            echo "header = \"Content-Type: application/octet-stream\""
            echo "header = \"Expect:\""
            echo "header = \"X-Content-Range: bytes $offset-$(( offset + length - 1 ))/$size\""
            echo "header = \"X-Session-ID: $session\""
            echo "output = \"/dev/null\""
            echo "write-out = \"%{http_code}\\n\""
        } >> "$config"
        offset=$(( offset + length ))
        index=$(( index + 1 ))
    done
    # A refused part would make the peer look fast: 201 while parts are
    # missing, 200 for the last.
    if curl -s -K "$config" | grep -qv '^2'; then
        echo "the service refused a part" >&2
        exit 1
    fi
}
for round in 1 2 3 4 5; do
    start=$(now_ms)
    KESTRANE_SERVICE_URL=$url QT_QPA_PLATFORM=offscreen HOME=$work "$measure" upload "$work/source.flac" > "$work/ours.out" 2>&1 \
        || { echo "the upload row did not finish:" >&2; tail -5 "$work/ours.out" >&2; exit 1; }
    echo "ours $(( $(now_ms) - start ))" >> "$work/upload"
    start=$(now_ms)
    peer_upload
    echo "peer $(( $(now_ms) - start ))" >> "$work/upload"
done
ours_ms=$(awk '$1 == "ours" { print $2 }' "$work/upload" | median)
peer_ms=$(awk '$1 == "peer" { print $2 }' "$work/upload" | median)
awk -v o="$ours_ms" -v p="$peer_ms" 'BEGIN {
    printf "compare upload-row-1GiB-MBps ours=%.1f md5sum+curl=%.1f ratio=%.2f\n", 1024000 / o, 1024000 / p, p / o }'

rm -rf "$work/parts"
cat "$work/source.flac" "$work/source.flac" > "$work/two.bin"
rm -f "$work/source.flac"
for round in 1 2 3 4 5; do
    start=$(now_ms)
    QT_QPA_PLATFORM=offscreen HOME=$work "$measure" md5 "$work/two.bin" > "$work/md5.out" 2> "$work/md5.err"
    echo "ours $(( $(now_ms) - start ))" >> "$work/md5"
    start=$(now_ms)
    md5sum "$work/two.bin" > "$work/md5sum.out"
    echo "peer $(( $(now_ms) - start ))" >> "$work/md5"
done
# Both must have read the same bytes.
[ "$(sed -n 's/.*md5=//p' "$work/md5.out")" = "$(cut -d' ' -f1 "$work/md5sum.out")" ] \
    || { echo "Md5Calculator and md5sum disagree" >&2; exit 1; }
ours_ms=$(awk '$1 == "ours" { print $2 }' "$work/md5" | median)
peer_ms=$(awk '$1 == "peer" { print $2 }' "$work/md5" | median)
awk -v o="$ours_ms" -v p="$peer_ms" 'BEGIN { printf "compare md5-2GiB ours=%d md5sum=%d ratio=%.2f\n", o, p, p / o }'
