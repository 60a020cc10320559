#!/usr/bin/python3
"""Builds resources/vsk_normresults.xlsx, the template through which the results table is
exported: a frozen heading row with a readable title over each field, and one row of tags
that the export repeats once per result record. Run with Debian's python3-openpyxl:

    /usr/bin/python3 scripts/make-results-template.py [output.xlsx]
"""
import os
import sys

from openpyxl import Workbook
from openpyxl.styles import Alignment, Font
from openpyxl.utils import get_column_letter

TABLE = "cdsNormsMin"

# The cation-norm fields with the mineral or value each holds; the weight norm repeats them
# with the prefix W (in a slightly different order at the end, as the table has it).
CATION_NORM = [
    ("QZ", "Quartz"), ("CO", "Corundum"), ("Z", "Zircon"), ("OR", "Orthoclase"),
    ("PL", "Plagioclase"), ("PLAB", "Albite"), ("PLAN", "Anorthite"), ("LC", "Leucite"),
    ("NE", "Nepheline"), ("KP", "Kaliophilite"), ("HL", "Halite"), ("TH", "Thenardite"),
    ("AC", "Acmite"), ("NS", "Sodium metasilicate"), ("KS", "Potassium metasilicate"),
    ("WO", "Wollastonite"), ("DI", "Diopside"), ("DIWO", "Diopside Wo"),
    ("DIEN", "Diopside En"), ("DIFS", "Diopside Fs"), ("HY", "Hypersthene"),
    ("HYEN", "Hypersthene En"), ("HYFS", "Hypersthene Fs"), ("OL", "Olivine"),
    ("OLFO", "Olivine Fo"), ("OLFA", "Olivine Fa"), ("CS", "Ca orthosilicate"),
    ("MT", "Magnetite"), ("CM", "Chromite"), ("IL", "Ilmenite"), ("HM", "Hematite"),
    ("SP", "Titanite"), ("PF", "Perovskite"), ("RU", "Rutile"), ("AP", "Apatite"),
    ("FL", "Fluorite"), ("PY", "Pyrite"), ("CC", "Calcite"), ("BI", "Biotite"),
    ("HO", "Hornblende"), ("HOACT", "Hornblende Act"), ("HOED", "Hornblende Ed"),
    ("HORI", "Hornblende Rbk"), ("SPNL", "Spinel"), ("SALIC", "Salic total"),
    ("FEMIC", "Femic total"), ("TOTAL", "Norm total"), ("ANPL", "An in plagioclase %"),
    ("FAOL", "Fa in olivine %"), ("ENHY", "En in hypersthene %"),
]
WEIGHT_ORDER = [code for code, _ in CATION_NORM[:44]] + [
    "ANPL", "FAOL", "ENHY", "SALIC", "FEMIC", "TOTAL"]

TERNARY = [
    ("QZABOR", "Qz-Ab-Or", ["QZ", "AB", "OR"]),
    ("QZNEKP", "Qz-Ne-Kp", ["QZ", "NE", "KP"]),
]
TERNARY_ORABAN = ("ORABAN", "An-Ab-Or", ["AN", "OR", "AB"], ["AN", "AB", "OR"])
CORNER_NAMES = {"QZ": "Qz", "AB": "Ab", "OR": "Or", "NE": "Ne", "KP": "Kp", "AN": "An"}

INDICES = [
    ("WAGPAITIC", "Agpaitic index, wt"), ("AGPAITIC", "Agpaitic index"),
    ("WFEMGRAT", "Fe/(Fe+Mg) ratio, wt"), ("FEMGRAT", "Fe/(Fe+Mg) ratio"),
    ("WALKRAT", "Na/(Na+K) ratio, wt"), ("ALKRAT", "Na/(Na+K) ratio"),
    ("OXIDRAT", "Oxidation ratio"), ("WOXIDRAT", "Oxidation ratio, wt"),
    ("WRIGHTSALK", "Wright alkalinity"), ("TOTALALK", "Total alkalis wt %"),
    ("DIFFIND", "Differentiation index"), ("WDIFFIND", "Differentiation index, wt"),
    ("WATSONM", "Watson-Harrison M"), ("R1", "De la Roche R1"), ("R2", "De la Roche R2"),
    ("CHEMINDALT", "Chemical index of alteration"), ("ROSKOR_D1", "Roser-Korsch DF 4.1"),
    ("ROSKOR_D2", "Roser-Korsch DF 4.2"), ("ROSKOR_D3", "Roser-Korsch DF 9.1"),
    ("ROSKOR_D4", "Roser-Korsch DF 9.2"), ("PERALUMIND", "Aluminium saturation index"),
    ("DEBLEFOR_A", "Debon-Le Fort A"), ("DEBLEFOR_B", "Debon-Le Fort B"),
]


def result_columns():
    """(field, title, numeric) for every exported column, in the table's order."""
    titles = dict(CATION_NORM)
    columns = [("NORMTYPE", "Norm", False), ("SAMPLENUM", "Sample", False)]
    columns += [(code, title + " cat %", True) for code, title in CATION_NORM]
    columns += [("W" + code, titles[code] + " wt %", True) for code in WEIGHT_ORDER]
    for prefix, name, corners in TERNARY:
        for basis, label in (("T", "cat"), ("WT", "wt")):
            columns += [(prefix + basis + c, f"{name} {label} {CORNER_NAMES[c]}", True)
                        for c in corners]
    prefix, name, cation_corners, weight_corners = TERNARY_ORABAN
    columns += [(prefix + "T" + c, f"{name} cat {CORNER_NAMES[c]}", True) for c in cation_corners]
    columns += [(prefix + "WT" + c, f"{name} wt {CORNER_NAMES[c]}", True) for c in weight_corners]
    columns += [("WAFM" + c, f"AFM {c} wt", True) for c in "AFM"]
    columns += [("AFM" + c, f"AFM {c} cat", True) for c in "AFM"]
    columns += [(code, title, True) for code, title in INDICES]
    return columns


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        here, "..", "resources", "vsk_normresults.xlsx")
    columns = result_columns()
    assert len(columns) == 149, len(columns)
    assert len({field for field, _, _ in columns}) == 149

    book = Workbook()
    sheet = book.active
    sheet.title = "Results"
    bold = Font(bold=True)
    for index, (field, title, numeric) in enumerate(columns, start=1):
        heading = sheet.cell(row=1, column=index, value=f"{title} ({field})")
        heading.font = bold
        heading.alignment = Alignment(wrap_text=True, vertical="top")
        tag = sheet.cell(row=2, column=index, value=f"<#{TABLE}.{field}>")
        if numeric:
            tag.number_format = "0.00"
        sheet.column_dimensions[get_column_letter(index)].width = 12 if numeric else 14
    sheet.row_dimensions[1].height = 45
    sheet.freeze_panes = "A2"
    book.save(output)


if __name__ == "__main__":
    main()
