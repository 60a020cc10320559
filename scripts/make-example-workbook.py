#!/usr/bin/python3
"""Writes resources/firstrun/example-analyses.xlsx from a file of published rock analyses.

Usage: /usr/bin/python3 scripts/make-example-workbook.py [ROCKS.json]

ROCKS.json defaults to tests/data/engine/reference_rocks.json, the repository's copy of the
analyses. A text holding the replacement character U+FFFD (letters lost in some earlier
conversion) stops the script: the workbook shows the sources' names as they are written.

Column A holds the sample number, columns B to X the 23 analysis fields in the order that the
first-run column definitions expect; rock name and source follow in Y and Z for the reader.
Data start in row 2, below one heading row.
"""
import json
import sys
from pathlib import Path

from openpyxl import Workbook
from openpyxl.styles import Font

FIELDS = ["SIO2", "TIO2", "ZRO2", "AL2O3", "CR2O3", "FE2O3", "FEO", "MNO", "NIO", "MGO",
          "CAO", "SRO", "BAO", "NA2O", "K2O", "P2O5", "LOI", "H2OM", "SO3", "S", "CL", "F",
          "CO2"]


ROOT = Path(__file__).resolve().parent.parent


def checked_text(sample: dict, key: str) -> str:
    text = sample.get(key, "")
    if "\ufffd" in text:
        sys.exit(f"{sample['id']}: the {key} holds U+FFFD where letters were lost: {text}")
    return text


def main(rocks_path: Path) -> None:
    rocks = json.loads(rocks_path.read_text(encoding="utf-8"))
    book = Workbook()
    sheet = book.active
    sheet.title = "Analyses"
    sheet.append(["SAMPLENUM"] + FIELDS + ["Rock", "Source"])
    for cell in sheet[1]:
        cell.font = Font(bold=True)
    for sample in rocks["samples"]:
        oxides = sample["oxides"]
        sheet.append([sample["id"][:15]] + [oxides.get(f, 0.0) for f in FIELDS]
                     + [checked_text(sample, "rock"), checked_text(sample, "source")])
    sheet.freeze_panes = "B2"
    out = ROOT / "resources" / "firstrun" / "example-analyses.xlsx"
    book.save(out)


if __name__ == "__main__":
    main(Path(sys.argv[1]) if len(sys.argv) > 1 else
         ROOT / "tests" / "data" / "engine" / "reference_rocks.json")
