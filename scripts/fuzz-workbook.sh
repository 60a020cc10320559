#!/usr/bin/env bash
# Fuzzes the .xlsx and .xls loaders, the streaming XML reader of .xlsx parts (checked against
# Qt's XML reader) and the number format engine with libFuzzer (clang) for a bounded time each.
#   scripts/fuzz-workbook.sh [seconds per target, default 300]
# Builds the targets with sanitizers into build-fuzz/ (outside the normal build), seeds each
# corpus with the workbook fixtures and keeps any crashing input in build-fuzz/crashes/; copy
# such inputs to tests/data/workbook/fuzz/ as regression fixtures (WorkbookFuzzRegressionTest
# loads every file there). Fails when a target found a fault.
set -euo pipefail
source "$(dirname "$0")/fuzz-common.sh"
fuzz_build fuzz-xlsx fuzz-xls fuzz-xml fuzz-format

for kind in xlsx xls; do
  corpus=$out/corpus-$kind
  mkdir -p "$corpus"
  cp "$root"/tests/data/workbook/*."$kind" "$corpus"/ 2>/dev/null || true
  # Stored copies let the fuzzer reach the XML inside the zip container.
  if [ "$kind" = xlsx ]; then
    for f in "$root"/tests/data/workbook/*.xlsx; do
      /usr/bin/python3 -c 'import sys, zipfile
src = zipfile.ZipFile(sys.argv[1])
with zipfile.ZipFile(sys.argv[2], "w", zipfile.ZIP_STORED) as dst:
    for name in src.namelist():
        dst.writestr(name, src.read(name))' "$f" "$corpus/stored-$(basename "$f")"
    done
  fi
  if compgen -G "$root/tests/data/workbook/fuzz/*" >/dev/null; then
    cp "$root"/tests/data/workbook/fuzz/* "$corpus"/
  fi
  # The .xls target runs in libgsf, built without frame pointers: only a slow unwind shows
  # whether a leak is libgsf's own.
  unwind=
  if [ "$kind" = xls ]; then
    unwind=fast_unwind_on_malloc=0
  fi
  fuzz_run "$kind" "$corpus" 262144 4096 "$unwind"
done
# The XML reader: each input is one part; the parts of the .xlsx fixtures seed it.
corpus=$out/corpus-xml
mkdir -p "$corpus"
for f in "$root"/tests/data/workbook/*.xlsx; do
  /usr/bin/python3 -c 'import os, sys, zipfile
src = zipfile.ZipFile(sys.argv[1])
for name in src.namelist():
    if name.endswith((".xml", ".rels")) and src.getinfo(name).file_size <= 65536:
        open(os.path.join(sys.argv[2], os.path.basename(sys.argv[1]) + "-" + name.replace("/", "_")),
             "wb").write(src.read(name))' "$f" "$corpus" 2>/dev/null || true
done
fuzz_run xml "$corpus" 65536 4096
# Number formats: each input is a double's 8 bytes followed by a format code.
corpus=$out/corpus-format
mkdir -p "$corpus"
/usr/bin/python3 -c 'import struct, sys
codes = ["General", "0.00", "#,##0.00;[Red]-#,##0.00;\"zero\";@", "0.00E+00", "##0.0E+0",
         "# ??/??", "# ?/8", "yyyy-mm-dd hh:mm:ss.000", "[h]:mm:ss", "h:mm AM/PM",
         "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)", "[$\u20ac-407]#,##0.00",
         "#,##0,,", "\"<\"@\">\""]
for i, code in enumerate(codes):
    for j, value in enumerate([0.0, 1234.5678, -0.001, 45351.5]):
        open("%s/seed-%02d-%d" % (sys.argv[1], i, j), "wb").write(struct.pack("<d", value) + code.encode())' "$corpus"
fuzz_run format "$corpus" 1024 2048
fuzz_finish
