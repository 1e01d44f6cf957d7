#!/usr/bin/env bash
# compare.sh [BUILD] [NAME] — side-by-side measurements against peer programs.
#
# Each comparison is one script bench/compare.d/NAME.sh, called with the build
# folder; it prints one line per measurement:
#   compare NAME ours=VALUE PEER=VALUE ratio=R      (R > 1: we are faster or smaller)
# Without NAME every comparison runs in turn.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
name=${2:-}

if [ -n "$name" ]; then
    script=$here/compare.d/$name.sh
    [ -f "$script" ] || { echo "no comparison named $name (see $here/compare.d)" >&2; exit 1; }
    exec bash "$script" "$build"
fi
for script in "$here"/compare.d/*.sh; do
    bash "$script" "$build"
done
