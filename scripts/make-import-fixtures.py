#!/usr/bin/python3
"""Writes under tests/data/import/:
- definitions-template.xlsx: a column-definitions template laid out as the definitions import
  window proposes (factor in A, position in B, one name in C, column letters in D), for the
  sample number and the 23 analysis fields in columns A to X, with a heading row. Its first
  sheet is a note, the second (active) one holds the definitions.
- tall-sheet.xlsx: one sheet whose last row is the sheet's last but one (1,048,575), with a
  few rows of their own heights, one of them far down and one of a height no screen can show.

Run with Debian's interpreter: /usr/bin/python3 scripts/make-import-fixtures.py
"""
import os

import openpyxl
from openpyxl.utils import get_column_letter

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, 'tests', 'data', 'import')

FIELDS = ['SAMPLENUM', 'SIO2', 'TIO2', 'ZRO2', 'AL2O3', 'CR2O3', 'FE2O3', 'FEO', 'MNO', 'NIO',
          'MGO', 'CAO', 'SRO', 'BAO', 'NA2O', 'K2O', 'P2O5', 'LOI', 'H2OM', 'SO3', 'S', 'CL',
          'F', 'CO2']


def main():
    os.makedirs(OUT, exist_ok=True)
    book = openpyxl.Workbook()
    note = book.active
    note.title = 'Note'
    note['A1'] = 'Column definitions for the analyses import'
    sheet = book.create_sheet('Definitions')
    sheet.append(['Factor', 'Position', 'Name', 'Column'])
    for position, name in enumerate(FIELDS):
        # The sample number has no factor; SiO2 gets 0.5 so that a factor other than 1 shows.
        factor = None if position == 0 else (0.5 if name == 'SIO2' else 1)
        sheet.append([factor, position, name, get_column_letter(position + 1).lower()])
    book.active = 1
    book.save(os.path.join(OUT, 'definitions-template.xlsx'))

    tall = openpyxl.Workbook()
    sheet = tall.active
    sheet.title = 'Tall'
    for row, height in ((1, 30.0), (500000, 45.0), (1048574, 1e308), (1048575, None)):
        sheet.cell(row=row, column=1, value='row %d' % row)
        if height is not None:
            sheet.row_dimensions[row].height = height
    tall.save(os.path.join(OUT, 'tall-sheet.xlsx'))


if __name__ == '__main__':
    main()
