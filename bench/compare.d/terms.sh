#!/usr/bin/env bash
# compare.sh [BUILD_DIR] terms — term bases: the matched terms of a row
# change, a base's matcher rebuilt, the terms check of 100,000 lines, and the
# reading of 50,000-term files. Budgets stand as the peer where no program
# does the same work:
#   compare matched-terms-row-ms     ours=..ms limit=2ms     20,000 terms in ten bases, per row change
#   compare matched-terms-rebuild-ms ours=..ms limit=100ms   one base of 20,000 terms
#   compare terms-check-100000-ms    ours=..ms limit=2000ms  100,000 lines against 10,000 terms
#   compare terms-check-stall-ms     ours=..ms limit=50ms    the longest pause of the window meanwhile
#   compare termbase-xlsx-50000-ms   ours=..ms ssconvert=..ms  whole process; gnumeric's ssconvert
#   compare termbase-xlsx-50000-MB   ours=..MB ssconvert=..MB  of the same file to CSV (skipped
#                                                              with a note without gnumeric)
#   compare termbase-tbx-50000-MB    ours=..MB utf16x3=..MB  peak growth of a read against three
#                                                            times the file's size in UTF-16
#   compare terms-50000-load-ms      ours=..ms limit=100ms   the longest stall of the editing page
#   compare terms-50000-search-ms    ours=..ms limit=100ms   while a local base of 50,000 terms is
#   compare terms-50000-reset-ms     ours=..ms limit=100ms   loaded, searched, the search reset and
#   compare terms-50000-remove-ms    ours=..ms limit=100ms   one term removed
#   compare tbx-200mb-ms             ours=..ms expat2x=..ms  a whole read of a generated TBX of about
#   compare tbx-200mb-MB             ours=..MB file3x=..MB   200 MB against twice a streaming expat
#                                                            pass (pyexpat) and three times the file
# ratio > 1: we are faster or smaller. Wall times are medians of RUNS (default 5).
# TERMS_PART=large prints only the two tbx-200mb lines.
set -euo pipefail
source "$(dirname "$0")/../compare-common.sh"

build=$(realpath "${1:-build}")
tool=$build/bench/termbase_measure
reader=$build/bench/termbase_read
for program in "$tool" "$reader"; do
    [ -x "$program" ] || { echo "no $program: build with -DKESTRANE_BENCH=ON first" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "/usr/bin/time is not installed" >&2; exit 1; }
runs=${RUNS:-5}

compare_workdir terms

line() { # NAME OURS PEER-NAME PEER UNIT
    awk -v n="$1" -v o="$2" -v pn="$3" -v p="$4" -v u="$5" \
        'BEGIN { printf "compare %s ours=%.4g%s %s=%.4g%s ratio=%.2f\n", n, o, u, pn, p, u, (o > 0 ? p / o : 0) }'
}

if [ "${TERMS_PART:-all}" != large ]; then
"$tool" generate "$work" 2>/dev/null
for ((run = 0; run < runs; ++run)); do "$tool" row 2>/dev/null | awk '{ print $1 }'; done > "$work/row"
line matched-terms-row-ms "$(median < "$work/row")" limit 2 ms
for ((run = 0; run < runs; ++run)); do "$tool" rebuild 2>/dev/null | awk '{ print $1 }'; done > "$work/rebuild"
line matched-terms-rebuild-ms "$(median < "$work/rebuild")" limit 100 ms
: > "$work/check"
for ((run = 0; run < runs; ++run)); do "$tool" check 2>/dev/null >> "$work/check"; done
line terms-check-100000-ms "$(awk '{ print $1 }' "$work/check" | median)" limit 2000 ms
line terms-check-stall-ms "$(awk '{ print $2 }' "$work/check" | median)" limit 50 ms

xlsx=$work/terms_50000.xlsx
: > "$work/ours.xlsx"
for ((run = 0; run < runs; ++run)); do measure_process "$reader" "$xlsx" >> "$work/ours.xlsx"; done
if command -v ssconvert >/dev/null; then
    : > "$work/peer.xlsx"
    for ((run = 0; run < runs; ++run)); do
        measure_process ssconvert "$xlsx" "$work/out.csv" >> "$work/peer.xlsx"
    done
    line termbase-xlsx-50000-ms "$(awk '{ print $1 * 1000 }' "$work/ours.xlsx" | median)" ssconvert \
        "$(awk '{ print $1 * 1000 }' "$work/peer.xlsx" | median)" ms
    line termbase-xlsx-50000-MB "$(awk '{ print $2 / 1024 }' "$work/ours.xlsx" | median)" ssconvert \
        "$(awk '{ print $2 / 1024 }' "$work/peer.xlsx" | median)" MB
else
    echo "note: termbase-xlsx-50000 skipped: gnumeric's ssconvert is not installed"
fi

"$reader" "$work/terms_50000.tbx" 2>/dev/null > "$work/tbx"
line termbase-tbx-50000-MB "$(awk '{ print $2 }' "$work/tbx")" utf16x3 "$(awk '{ print 3 * $3 }' "$work/tbx")" MB

: > "$work/page"
for ((run = 0; run < runs; ++run)); do "$tool" page 2>/dev/null >> "$work/page"; done
column=0
for step in load search reset remove; do
    column=$((column + 1))
    line "terms-50000-$step-ms" "$(awk -v c="$column" '{ print $c }' "$work/page" | median)" limit 100 ms
done
fi

"$tool" generate-large "$work" 2>/dev/null
large=$work/terms_large.tbx
expat='import sys, xml.parsers.expat as e; e.ParserCreate().ParseFile(open(sys.argv[1], "rb"))'
: > "$work/large.ours"
: > "$work/large.expat"
for ((run = 0; run < (runs < 3 ? runs : 3); ++run)); do
    measure_process "$reader" "$large" >> "$work/large.ours"
    measure_process python3 -c "$expat" "$large" >> "$work/large.expat"
done
line tbx-200mb-ms "$(awk '{ print $1 * 1000 }' "$work/large.ours" | median)" expat2x \
    "$(awk '{ print 2 * $1 * 1000 }' "$work/large.expat" | median)" ms
line tbx-200mb-MB "$(awk '{ print $2 / 1024 }' "$work/large.ours" | median)" file3x \
    "$(stat -c %s "$large" | awk '{ print 3 * $1 / 1048576 }')" MB
