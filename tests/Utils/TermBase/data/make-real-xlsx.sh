#!/bin/sh
# Makes the workbooks of real spreadsheet programs that the xlsx term-base
# test reads, from terms.csv (a blank row included). Run by hand where the
# programs are installed; the results are kept, so test runs need neither.
#   gnumeric:    apt-get install gnumeric
#   LibreOffice: apt-get install libreoffice-calc-nogui
set -e
cd "$(dirname "$0")"
if command -v ssconvert >/dev/null; then
    ssconvert --import-encoding=UTF-8 terms.csv gnumeric_terms.xlsx
fi
if command -v soffice >/dev/null; then
    tmp=$(mktemp -d)
    soffice --headless -env:UserInstallation=file://"$tmp" --infilter=CSV:44,34,76 \
        --convert-to xlsx --outdir "$tmp" terms.csv >/dev/null
    mv "$tmp/terms.xlsx" libreoffice_terms.xlsx
    rm -rf "$tmp"
fi
