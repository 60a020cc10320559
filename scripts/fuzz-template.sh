#!/usr/bin/env bash
# Fuzzes the template filler of the results export with libFuzzer (clang) for a bounded time.
#   scripts/fuzz-template.sh [seconds, default 300]
# Builds the target with sanitizers into build-fuzz/ (outside the normal build), seeds the
# corpus with small templates stored uncompressed (so that mutations reach their XML) and
# keeps any crashing input in build-fuzz/crashes/. Fails when the target found a fault.
set -euo pipefail
source "$(dirname "$0")/fuzz-common.sh"
fuzz_build fuzz-template

corpus=$out/corpus-template
mkdir -p "$corpus"
# Templates over the target's table "t" (fields NAME and QZ): record rows with shared and
# inline tags, rich text, formulas that move with the rows, merges and areas below them.
/usr/bin/python3 - "$corpus" <<'PY'
import sys, zipfile
main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
pkg = "http://schemas.openxmlformats.org/package/2006/relationships"
def template(name, rows, after="", strings=("&lt;#t.NAME&gt;", "&lt;#t.QZ&gt;")):
    sst = "".join("<si><t>%s</t></si>" % s for s in strings)
    sst += "<si><r><rPr><b/></rPr><t>n=</t></r><r><t>&lt;#t.RecordCount&gt;</t></r></si>"
    parts = {
        "[Content_Types].xml": '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="xml" ContentType="application/xml"/></Types>',
        "_rels/.rels": '<Relationships xmlns="%s"><Relationship Id="r1" Type="%s/officeDocument" '
            'Target="xl/workbook.xml"/></Relationships>' % (pkg, rel),
        "xl/workbook.xml": '<workbook xmlns="%s" xmlns:r="%s"><sheets><sheet name="S" sheetId="1" '
            'r:id="r1"/></sheets><calcPr calcId="1"/></workbook>' % (main, rel),
        "xl/_rels/workbook.xml.rels": '<Relationships xmlns="%s"><Relationship Id="r1" '
            'Type="%s/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="r2" '
            'Type="%s/sharedStrings" Target="sharedStrings.xml"/></Relationships>' % (pkg, rel, rel),
        "xl/sharedStrings.xml": '<sst xmlns="%s">%s</sst>' % (main, sst),
        "xl/worksheets/sheet1.xml": '<worksheet xmlns="%s"><dimension ref="A1:C4"/><sheetData>%s'
            '</sheetData>%s</worksheet>' % (main, rows, after),
    }
    with zipfile.ZipFile("%s/%s.xlsx" % (sys.argv[1], name), "w", zipfile.ZIP_STORED) as z:
        for part, text in parts.items():
            z.writestr(part, text)
template("plain", '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" s="1" t="s"><v>1</v></c></row>')
template("below",
    '<row r="1"><c r="A1" t="s"><v>2</v></c></row>'
    '<row r="2" ht="20" customHeight="1"><c r="A2" t="s"><v>0</v></c><c r="B2" t="inlineStr">'
    '<is><t>&lt;#t.QZ&gt;</t></is></c><c r="C2"><f>B2*2+$B$2</f><v>0</v></c></row>'
    '<row r="4"><c r="B4"><f>SUM(B2:B2)+B1048575</f></c><c r="C4" t="inlineStr"><is><r><t>Total'
    '</t></r></is></c></row>',
    '<mergeCells count="2"><mergeCell ref="C2:D2"/><mergeCell ref="A4:B4"/></mergeCells>'
    '<conditionalFormatting sqref="B2:B2 C4"><cfRule type="cellIs" priority="1" operator="lessThan">'
    '<formula>0</formula></cfRule></conditionalFormatting><autoFilter ref="A1:C2"/>')
template("two", '<row r="1"><c r="A1" t="s"><v>0</v></c></row><row r="3"><c r="A3" t="inlineStr">'
    '<is><t>x &lt;#t.NAME&gt; y &lt;#t.RecordCount&gt;</t></is></c></row>'
    '<row r="1048575"><c r="A1048575"><f>A1</f></c></row>')
PY

fuzz_run template "$corpus" 65536 2048
fuzz_finish
