#!/usr/bin/env bash
# Fuzzes the data-packet reader (NormChem.xml, NormsFac.xml) with libFuzzer (clang) for a
# bounded time.
#   scripts/fuzz-dataset.sh [seconds, default 300]
# Builds the target with sanitizers into build-fuzz/ (outside the normal build), seeds the
# corpus with small packets and keeps any crashing input in build-fuzz/crashes/. Fails when
# the target found a fault.
set -euo pipefail
source "$(dirname "$0")/fuzz-common.sh"
fuzz_build fuzz-datapacket

corpus=$out/corpus-datapacket
mkdir -p "$corpus"
header='<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>'
fields='<FIELD attrname="SAMPLENUM" fieldtype="string.uni" WIDTH="30"/><FIELD attrname="SIO2" fieldtype="r8"/></FIELDS>'
printf '%s%s<PARAMS/></METADATA><ROWDATA></ROWDATA></DATAPACKET>' "$header" "$fields" >"$corpus/empty"
printf '%s%s<PARAMS CHANGE_LOG="1 0 4 2 1 8 3 0 4 3 0 2"/></METADATA><ROWDATA><ROW RowState="5" SAMPLENUM="A&amp;&#233;"/><ROW RowState="12" SAMPLENUM="A&amp;&#233;" SIO2="1.5E-7"/><ROW RowState="6" SIO2="-12.5"/></ROWDATA></DATAPACKET>' \
  "$header" "$fields" >"$corpus/changes"
printf '\xef\xbb\xbf<?xml version="1.0" encoding="UTF-8"?><DATAPACKET Version="2.0"><METADATA><FIELDS><FIELD attrname="POS" fieldtype="r8"/></FIELDS><PARAMS DEFAULT_ORDER="1" PRIMARY_KEY="1"></PARAMS></METADATA><ROWDATA><ROW POS=" +3e2"></ROW></ROWDATA></DATAPACKET>' >"$corpus/utf8"

fuzz_run datapacket "$corpus" 65536 2048
fuzz_finish
