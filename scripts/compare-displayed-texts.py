#!/usr/bin/python3
"""Compares the displayed texts of this program's workbook reader with LibreOffice's.

  /usr/bin/python3 scripts/compare-displayed-texts.py [FOLDER]

Writes FOLDER/pairs.xlsx (openpyxl) and FOLDER/pairs.xls (xlwt): in column A one value under
one number format code per row, for groups of values and codes (General's rounding edges,
fixed, grouped, scaled, percent, scientific, fractions, literals and escapes, padding,
colours, conditions, two to four sections, texts, dates, times and elapsed times). LibreOffice
converts the .xlsx to CSV with the texts as shown; the helper vesk-displayed-texts prints what
the reader shows for both files (en_US). Every row where they differ is printed, grouped by
format code, and the .xls texts must equal the .xlsx texts.

LibreOffice is not the judge where it departs from the documented behaviour of the spreadsheet
program that defined these codes (General's eleven characters, dates before 1900-03-01,
negative dates, seconds rounded rather than cut, the sign under conditions): read each
difference, do not chase the count. The folder defaults to build/displayed-texts.
"""
import csv
import os
import subprocess
import sys

import openpyxl
import xlwt

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.environ.get('VESK_BUILD_DIR', os.path.join(ROOT, 'build'))

GROUPS = [
    # numbers of every size and sign under the common codes
    ([0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 2.5, 12.5, -0.04, 0.04, 1234.5678, -1234.5678, 0.000123,
     0.1 + 0.2, 1e15, 1e-10, 123456789012.0, 1e21, -1e21, 999999.5, 0.999, 0.0005, 45351.573,
     1.005, 99.995, 1e-5, 12345678901.0, 0.25, 3.14159, 1e100, 5e-324 * 1e10, -123.456, 0.1, 100.0,
     65.4321, 0.0001234, 9.9999, 1e5, 1.5e-7, 7.0 / 3.0],
     ['General', '0', '0.00', '#,##0', '#,##0.00', '0%', '0.00%', '0.00E+00', '# ?/?', '# ??/??',
      '#.##', '0.0#', '#,##0.000', '###0.00000', '#', '.00', '0.', '000.0', '??.??', '#,', '0.0,,',
      '#,##0,', '#,##0.0,,"M"', '0.0%', '0.0%%', '0%%', '%0', '0.00E-00', '0.0E+0', '0.0E-0',
      '##0.0E+0', '#0.0E+0', '0.000E+000', '00.0E+00', '#E+0', '0E+0', '0.0E+00"x"', '##0.00E+00',
      '###.0E+0', '0.00E+0', 'E+0', '0.0e+0', '0.0E+0;-0.0E+0', '# ?/8', '?/8', '# ??/16', '?/?',
      '??/??', '# ???/???', '0/000', '0 0/0', '# ?/10', '# ?/100', '#" "?/?', '0.00" wt%"',
      '"pre "0.0', '\\$0.00', '0\\ \\p\\p\\m', '"a";"b";"c"', '0.0_)', '_(0.0_)', '* 0.00',
      '0.00*-', '*x#,##0', '[Red]0.00', '[Blue]0.0;[Red]-0.0', '[Color10]0.0', '[Red][<0]0.0;0.00',
      '[<0.01]"<0.01";0.00', '[>=1000]#,##0;0.00', '[<1]0.000;0.0',
      '[>100]"big";[<-100]"small";0.0', '[=0]"nil";0.0', '[<=-1]0;[>=1]0.0;0.00', '0.00;(0.00)',
      '0.00;-0.00;"zero"', '0.00;;', ';;;', '0;-0;0;@', '0.0;[Red]0.0', '0.00;@', 'General;@', '@',
      '"text "@', '0;"neg"', '0.00;(0.00);"-"', '#,##0.00;-#,##0.00', '+0.00;-0.00;0.00',
      '0.00;-0.00', '0.00;0.00', '-0.00', '0.00-', '(0.00)', 'yyyy-mm-dd', 'dd/mm/yyyy', 'm/d/yy',
      'd-mmm-yy', 'mmmm d, yyyy', 'dddd', 'ddd', 'mmm', 'mmmmm', 'yy', 'yyyy', 'h:mm', 'h:mm:ss',
      'hh:mm:ss', 'h:mm AM/PM', 'h:mm:ss A/P', 'hh AM/PM', 'mm:ss', '[h]:mm:ss', '[hh]:mm',
      '[mm]:ss', '[ss]', '[h]', 'ss.000', 'mm:ss.00', 'h:mm:ss.0', '[ss].00',
      'yyyy-mm-dd hh:mm:ss', 'd', 'dd', 'm', 'mm', 'mmm-yy', 'yyyy-mm-dd;@', '[h]:mm:ss;@',
      'General" kg"', '"x"General', '0.0 "%"', '0\\%', '#,##0.00 [$\u20ac-407]',
      '[$$-409]#,##0.00', '[$-409]0.00', '[$\xa3-809]#,##0.00', '0.00_);[Red](0.00)',
      '#,##0_);(#,##0)', '#,##0;-#,##0', '#,###', '#,##0.##', '0.###', '0.0??', '#.000', '0000',
      '00.00', '0,000.00', '#,#', '0,0', '##,##', '0.00,', '0,.00', '0.0,%', '#,##0.00,,', '0 000',
      '0.0 0', '#.#.#', '0.0.0', '0/0', '# #/#', '0.00 ?/?', 'General;General', 'General;-General',
      '0;-General', 'General%', '0.0E+00%']),
    # conditions, scientific and fraction variants, scaling (LibreOffice stops on some of these
    # codes with values near the double range, so the values stay moderate)
    ([0.0, 5.0, -5.0, -0.5, 0.5, 25.0, -25.0, -2.0, 1234.5, -1234.5, 0.005, -0.005, 2.5e-5],
     ['[<0]0.0', '[Blue][<0]0.0', '[<=0]0.0', '[<0]"neg";[>0]"pos";"zero"', '[>=-1]0;0',
      '[>=1]0;0', '[Red][<=-25]General;[Blue][>=25]General;[Green]General;[Yellow]General',
      '[Red][<=0]General;[Blue][>=25]General;[Green]General;[Yellow]General', '[=0]?;#,##0.00',
      '[>=0]0;[<5]0.0', '[<-1]0.0;0', '[<=-1]0.0;[>=1]0.00;0.000', '[>5]0.0;[<-5]0.00;0.000',
      '0;[<-5]0.0', '[<5]0.0', '[>5]0.0', '[=-5]0.0;0', '[<>-5]0.0;0.000', '0.00E+000', '0.0E+0',
      '#.0E+0', '0E+00', '.0E+0', '0.0E0', '0.0E+0 "u"', '0.0E+0\\ 0', '##0E+0', '#0.0E+00',
      '# 0.0E+0', '0,0E+0', '0.0E+0,', '0.0E+0%', '#,##0.0E+0', '?/??', '0/0', '# ?/4',
      '#" "??/??', '0 ??/??', '# 00/00', '# ?/1', '# ?/3', '?/3', '00/3', '# ??/100', '0 ?/2',
      '? ?/?', '## ##/##', '# ?/?;-# ?/?', '# ?/?" in"', '"x"# ?/?', '0.0 ?/?', '#.# ?/?', '@',
      '0', '0.00', '#,##0.00_);(#,##0.00)', '0.00*x', '* #,##0',
      '_-* #,##0.00_-;-* #,##0.00_-;_-* "-"??_-;_-@_-', '0.0\\%', '0%', '0.0%', '#,##0.0,%',
      '0.000,,,', '#,##0,,,', '0.0,,"M";-0.0,,"M"', '0.00,,K']),
    # texts under text sections
    (['abc', '12.5', ' x ', '-3'],
     ['General', '@', '0.00', '0.00;@', '"t "@', '@" u"', '0;-0;0;"T: "@', '0;-0;0;', '0;-0;0',
      '0;-0', '0;-0;"z";@@', '@_)', '_(@_)', '* @', '@*-', '"a"\\b@', '[Red]@', '[<0]0;@',
      'yyyy-mm-dd;@', '0.00;;;@', ';;;', ';;;@', '"x"', '0.0%;@', '[$-407]@', '\\@@', '"@"@']),
]


def pairs():
    for values, codes in GROUPS:
        for code in codes:
            for value in values:
                yield value, code


def write_xlsx(path):
    wb = openpyxl.Workbook()
    ws = wb.active
    for row, (value, code) in enumerate(pairs(), start=1):
        cell = ws.cell(row=row, column=1, value=value)
        cell.number_format = code
        ws.cell(row=row, column=2, value=code)
        ws.cell(row=row, column=3, value=repr(value))
    ws.column_dimensions['A'].width = 60
    wb.save(path)


def write_xls(path):
    book = xlwt.Workbook()
    sheet = book.add_sheet('Pairs')
    styles = {}
    for row, (value, code) in enumerate(pairs()):
        style = styles.setdefault(code, xlwt.easyxf(num_format_str=code))
        sheet.write(row, 0, value, style)
        sheet.write(row, 1, code)
        if row % 1000 == 0:
            sheet.flush_row_data()
    book.save(path)


def libreoffice_texts(xlsx, folder):
    # A private profile, so that a LibreOffice the user runs is not disturbed.
    profile = 'file://' + os.path.join(folder, 'libreoffice-profile')
    subprocess.run(['libreoffice', '-env:UserInstallation=' + profile, '--headless', '--convert-to',
                    'csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,true',
                    '--outdir', folder, xlsx], check=True, timeout=300,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(os.path.splitext(xlsx)[0] + '.csv', encoding='utf-8') as f:
        return [row[0] for row in csv.reader(f)]


def reader_texts(path):
    tool = os.path.join(BUILD, 'platform', 'workbook', 'vesk-displayed-texts')
    out = subprocess.run([tool, path, 'en_US'], check=True, capture_output=True, text=True).stdout
    texts = {}
    for line in out.splitlines():
        row, _, text = line.partition('\t')
        texts[int(row)] = text
    return [texts.get(row, '') for row in range(1, len(list(pairs())) + 1)]


def main():
    folder = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(BUILD, 'displayed-texts'))
    os.makedirs(folder, exist_ok=True)
    subprocess.run(['cmake', '--build', BUILD, '--target', 'vesk-displayed-texts'], check=True,
                   stdout=subprocess.DEVNULL)
    xlsx = os.path.join(folder, 'pairs.xlsx')
    xls = os.path.join(folder, 'pairs.xls')
    write_xlsx(xlsx)
    write_xls(xls)
    theirs = libreoffice_texts(xlsx, folder)
    ours = reader_texts(xlsx)
    ours_xls = reader_texts(xls)

    by_code = {}
    for (value, code), shown, mine in zip(pairs(), theirs, ours):
        if shown != mine:
            by_code.setdefault(code, []).append((value, shown, mine))
    for code, rows in by_code.items():
        print('== %r (%d)' % (code, len(rows)))
        for value, shown, mine in rows:
            print('   %-22r LibreOffice %-28r reader %r' % (value, shown, mine))
    mismatched = [(pair, a, b) for pair, a, b in zip(pairs(), ours, ours_xls) if a != b]
    for (value, code), a, b in mismatched:
        print('.xls differs: %r under %r: %r, .xlsx %r' % (value, code, b, a))
    differing = sum(len(rows) for rows in by_code.values())
    print('%d pairs, %d differ from LibreOffice under %d codes, %d differ between .xlsx and .xls'
          % (len(ours), differing, len(by_code), len(mismatched)), file=sys.stderr)
    return 1 if mismatched else 0


if __name__ == '__main__':
    sys.exit(main())
