#!/usr/bin/env bash
# Fuzzes the data-packet reader (NormChem.xml, NormsFac.xml) with libFuzzer (clang) for a
# bounded time.
#   scripts/fuzz-dataset.sh [seconds, default 300]
# Builds the dataset library with sanitizers into build-fuzz/ (outside the normal build),
# seeds the corpus with small packets and keeps any crashing input in build-fuzz/crashes/.
set -euo pipefail
source "$(dirname "$0")/fuzz-common.sh"
fuzz_build_library vesk_dataset
libs=("$out/platform/dataset/libvesk_dataset.a" $(pkg-config --libs Qt6Core))
clang++ "${flags[@]}" "$root/fuzz/DataPacketReaderFuzz.cpp" "${libs[@]}" -o "$out/fuzz-datapacket"

corpus=$out/corpus-datapacket
mkdir -p "$corpus" "$out/crashes"
header='<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>'
fields='<FIELD attrname="SAMPLENUM" fieldtype="string.uni" WIDTH="30"/><FIELD attrname="SIO2" fieldtype="r8"/></FIELDS>'
printf '%s%s<PARAMS/></METADATA><ROWDATA></ROWDATA></DATAPACKET>' "$header" "$fields" >"$corpus/empty"
printf '%s%s<PARAMS CHANGE_LOG="1 0 4 2 1 8 3 0 4 3 0 2"/></METADATA><ROWDATA><ROW RowState="5" SAMPLENUM="A&amp;&#233;"/><ROW RowState="12" SAMPLENUM="A&amp;&#233;" SIO2="1.5E-7"/><ROW RowState="6" SIO2="-12.5"/></ROWDATA></DATAPACKET>' \
  "$header" "$fields" >"$corpus/changes"
printf '\xef\xbb\xbf<?xml version="1.0" encoding="UTF-8"?><DATAPACKET Version="2.0"><METADATA><FIELDS><FIELD attrname="POS" fieldtype="r8"/></FIELDS><PARAMS DEFAULT_ORDER="1" PRIMARY_KEY="1"></PARAMS></METADATA><ROWDATA><ROW POS=" +3e2"></ROW></ROWDATA></DATAPACKET>' >"$corpus/utf8"

echo "fuzzing the data-packet reader for $seconds s"
"$out/fuzz-datapacket" "$corpus" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -rss_limit_mb=2048 -artifact_prefix="$out/crashes/datapacket-" -print_final_stats=1 \
  >"$out/fuzz-datapacket.log" 2>&1 || echo "the data-packet reader failed: see $out/fuzz-datapacket.log"
tail -n 8 "$out/fuzz-datapacket.log"
echo "crashing inputs (if any) are in $out/crashes"
