#!/usr/bin/python3
"""Writes the workbook fixtures under tests/data/workbook/: the same content as .xlsx
(openpyxl) and .xls (xlwt), so that both loaders can be checked against one another.
displayed-texts.xlsx and .xls hold one case per row: a value under a number format in column
A, the format code as text in B and the text a spreadsheet shows for A in C.

Run with Debian's interpreter: /usr/bin/python3 scripts/make-workbook-fixtures.py

Neither library writes everything a saved spreadsheet holds, so the script adds it:
- openpyxl writes every text as an inline string and formulas without a cached value; the
  .xlsx files are rewritten so that texts go to the shared-string table (one of them as
  rich-text runs), one text stays inline and formulas carry their cached results.
- xlwt writes formulas with an empty cached result; its formula records are replaced by ones
  that carry the result (and a STRING record for a text result).
"""
import datetime
import html
import os
import re
import struct
import zipfile
from xml.sax.saxutils import escape

import openpyxl
import xlwt
from openpyxl.utils import get_column_letter

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, 'tests', 'data', 'workbook')


class Formula:
    def __init__(self, text, cached):
        self.text = text      # without the leading '='
        self.cached = cached  # number, str or bool


INLINE_TEXT = 'inline string'
RICH_TEXT = ('rich ', 'text run')


# Reference rock analyses (wt %): SiO2, TiO2, Al2O3, Fe2O3, FeO, MgO, CaO, Na2O, K2O.
ANALYSES = [
    ('BHVO-2', [49.9, 2.73, 13.5, 3.8809, 7.5756, 7.23, 11.4, 2.22, 0.52]),
    ('W-2', [52.68, 1.06, 15.45, 1.53, 8.34, 6.37, 10.86, 2.2, 0.626]),
    ('TDB-1', [50.2, 2.3, 13.6, 3.7889, 9.548, 5.9, 9.6, 2.2, 0.89]),
    ('BM', [49.51, 1.14, 16.23, 1.6, 7.28, 7.46, 6.46, 4.64, 0.203]),
    ('V000-ARLe0019', [42.19, 3.18, 12.8, 4.2894, 8.5578, 8.35, 10.9, 2.8, 1.14]),
    ('V003-Agost127', [44.81, 2.25, 17.28, 3.17, 5.37, 8.29, 9.24, 3.89, 2.31]),
]


def analyses_sheet():
    oxides = ['SIO2', 'TIO2', 'AL2O3', 'FE2O3', 'FEO', 'MGO', 'CAO', 'NA2O', 'K2O']
    rows = [[('SAMPLENUM', None)] + [(o, None) for o in oxides]]
    for sample, values in ANALYSES:
        rows.append([(sample, None)] + [(v, '0.00') for v in values])
    return {'name': 'Analyses', 'rows': rows, 'heights': {1: 30.0}, 'widths': {1: 18.0, 2: 10.5}}


def formats_sheet():
    date = datetime.datetime(2024, 2, 29)
    moment = datetime.datetime(2024, 2, 29, 13, 45, 30)
    entries = [
        ('General', 1234.5678, 'General'),
        ('fixed', 3.14159, '0.00'),
        ('thousands', 1234567.891, '#,##0.00'),
        ('percent', 0.256, '0%'),
        ('percent decimals', 0.12345, '0.00%'),
        ('scientific', 12345.678, '0.00E+00'),
        ('fraction', 1.25, '# ?/?'),
        ('fraction two digits', 3.14159, '# ??/??'),
        ('text format', '00123', '@'),
        ('number as text format', 42.5, '@'),
        ('iso date', date, 'yyyy-mm-dd'),
        ('short date', date, 'd-mmm-yy'),
        ('time', moment, 'h:mm:ss'),
        ('time am pm', moment, 'h:mm AM/PM'),
        ('date and time', moment, 'yyyy-mm-dd hh:mm'),
        ('elapsed hours', 1.5, '[h]:mm'),
        ('sections negative', -1234.5, '#,##0.00;[Red]-#,##0.00;"zero";@'),
        ('sections zero', 0.0, '#,##0.00;[Red]-#,##0.00;"zero";@'),
        ('literal text', 47.25, '0.0" wt%"'),
        ('escapes', 12.0, '0\\ \\p\\p\\m'),
        ('boolean true', True, None),
        ('boolean false', False, None),
        ('error', '#DIV/0!', None),
        ('formula number', Formula('B3*2', 6.28318), '0.00'),
        ('formula text', Formula('CONCATENATE("a","b")', 'ab'), None),
        ('shared string', 'shared text', None),
        ('inline string', INLINE_TEXT, None),
        ('rich text', ''.join(RICH_TEXT), None),
        ('large integer', 123456789.0, 'General'),
        ('small number', 0.000123, 'General'),
    ]
    rows = [[('Case', None), ('Value', None)]]
    for label, value, fmt in entries:
        rows.append([(label, None), (value, fmt)])
    return {'name': 'Formats', 'rows': rows, 'heights': {3: 25.5, 5: 9.75},
            'widths': {1: 24.0, 2: 16.25, 4: 3.5}}


def strings_sheet():
    # Many distinct texts, some long and some outside Latin-1, so that the .xls string table
    # runs over several CONTINUE records and splits texts across them.
    rows = []
    for i in range(1, 401):
        text = 'Sample %04d %s' % (i, 'x' * (i % 37))
        if i % 50 == 0:
            text = ('Long text %d ' % i) * 120
        if i % 70 == 0:
            text = 'Ολιβίνης %d ' % i * 90
        rows.append([(text, None), (float(i), None)])
    return {'name': 'Strings', 'rows': rows, 'heights': {}, 'widths': {}}


def empty_sheet():
    return {'name': 'Empty', 'rows': [], 'heights': {}, 'widths': {}}


def date1904_sheet():
    rows = [[('date', None), (datetime.datetime(2024, 2, 29), 'yyyy-mm-dd')],
            [('serial', None), (1.0, 'yyyy-mm-dd')],
            [('negative time', None), (-0.5, '[h]:mm')]]
    return {'name': 'Dates', 'rows': rows, 'heights': {}, 'widths': {}}


MOMENT = 45351 + (13 * 3600 + 45 * 60 + 30) / 86400  # 2024-02-29 13:45:30

# (value, format code, displayed text in an English (United States) setting)
DISPLAYED_TEXTS = [
    # conditions choose the section
    (0.005, '[<0.01]"<0.01";0.00', '<0.01'),
    (0.5, '[<0.01]"<0.01";0.00', '0.50'),
    (1234.567, '[>=1000]#,##0;0.00', '1,235'),
    (5.0, '[>=1000]#,##0;0.00', '5.00'),
    (-1234.567, '[>=1000]#,##0;0.00', '-1234.57'),
    (-1234.567, '[<1]0.000;0.0', '-1234.567'),
    (1234.567, '[<1]0.000;0.0', '1234.6'),
    (-5.0, '[Red][>=0]0.00;[Blue][<0](0.00)', '(5.00)'),
    # a text section never shows a number
    (-1234.567, '0.00;@', '-1234.57'),
    (-1234.567, 'General;@', '-1234.567'),
    (-0.5, '0%;@', '-50%'),
    (45351.0, 'yyyy-mm-dd;@', '2024-02-29'),
    # language and currency tags
    (MOMENT, '[$-407]dddd, d. mmmm yyyy', 'Donnerstag, 29. Februar 2024'),
    (MOMENT, '[$-40C]dddd d mmmm yyyy', 'jeudi 29 f\u00e9vrier 2024'),
    (MOMENT, '[$-de-DE]dddd mmmm', 'Donnerstag Februar'),
    (MOMENT, '[$-F800]dddd\\,\\ mmmm\\ dd\\,\\ yyyy', 'Thursday, February 29, 2024'),
    (1234.5, '[$\u20ac-2] #,##0.00', '\u20ac 1,234.50'),
    (1234.5, '[$$-409]#,##0.00', '$1,234.50'),
    # built-in format 47
    (0.5 + 12.5 / 86400, 'mm:ss.0', '00:12.5'),
    # a section that only negative values reach shows them without their sign
    (-2.0, '[>=-1]0;0', '2'),
    (-2.0, '[>=1]0;0', '-2'),
    (-1234.5, '[>100]"big";[<-100]"small";0.0', 'small'),
    (-5.0, '[Red][<0]0.0;0.00', '5.0'),
    # percent with General, fractions that keep their value, exponents without scaling
    (0.5, 'General%', '50%'),
    (0.5, '0/000', '1/002'),
    (1e21, '?/?', '1000000000000000000000/1'),
    (1.0, '0.00 ?/?', '1'),
    (1234.5, '0.0E+0,', '1.2E+3'),
    (1.0, '00.0E+00', '01.0E+00'),
]

# openpyxl's table of built-in formats names id 47 'mmss.0': asked for that code it writes the
# id alone, as spreadsheet programs do. xlwt knows id 47 as 'mm:ss.0'.
XLSX_CODES = {'mm:ss.0': 'mmss.0'}


def displayed_texts_sheet(codes):
    rows = [[(value, codes.get(code, code)), (code, None), (shown, None)]
            for value, code, shown in DISPLAYED_TEXTS]
    return {'name': 'Displayed', 'rows': rows, 'heights': {}, 'widths': {}}


# ---------------------------------------------------------------- .xlsx

def write_xlsx(path, sheets, active, date1904=False, iso_dates=False):
    wb = openpyxl.Workbook(iso_dates=iso_dates)
    wb.remove(wb.active)
    if date1904:
        wb.epoch = openpyxl.utils.datetime.CALENDAR_MAC_1904
    cached = {}
    for index, sheet in enumerate(sheets):
        ws = wb.create_sheet(sheet['name'])
        for r, row in enumerate(sheet['rows'], start=1):
            for c, (value, fmt) in enumerate(row, start=1):
                cell = ws.cell(row=r, column=c)
                if isinstance(value, Formula):
                    cell.value = '=' + value.text
                    cached[(index, cell.coordinate)] = value.cached
                else:
                    cell.value = value
                if fmt is not None:
                    cell.number_format = fmt
        for r, height in sheet['heights'].items():
            ws.row_dimensions[r].height = height
        for c, width in sheet['widths'].items():
            ws.column_dimensions[get_column_letter(c)].width = width
    wb.active = active
    wb.save(path)
    add_shared_strings_and_cached_results(path, len(sheets), cached)


def add_shared_strings_and_cached_results(path, sheet_count, cached):
    with zipfile.ZipFile(path) as z:
        parts = {name: z.read(name) for name in z.namelist()}
    shared = []
    index_of = {}

    def to_shared(match):
        ref, text = match.group(1), html.unescape(match.group(3))
        if text == INLINE_TEXT:
            return match.group(0)
        if text not in index_of:
            index_of[text] = len(shared)
            shared.append(text)
        return '<c r="%s"%s t="s"><v>%d</v></c>' % (ref, match.group(2), index_of[text])

    for index in range(sheet_count):
        name = 'xl/worksheets/sheet%d.xml' % (index + 1)
        xml = parts[name].decode('utf-8')
        xml = re.sub(r'<c r="([A-Z]+[0-9]+)"((?: s="[0-9]+")?) t="inlineStr"><is><t(?: xml:space="preserve")?>(.*?)</t></is></c>',
                     to_shared, xml)

        def with_result(match):
            ref, style, formula = match.group(1), match.group(2), match.group(3)
            value = cached[(index, ref)]
            if isinstance(value, bool):
                return '<c r="%s"%s t="b"><f>%s</f><v>%d</v></c>' % (ref, style, formula, value)
            if isinstance(value, str):
                return '<c r="%s"%s t="str"><f>%s</f><v>%s</v></c>' % (ref, style, formula, escape(value))
            return '<c r="%s"%s><f>%s</f><v>%r</v></c>' % (ref, style, formula, value)

        xml = re.sub(r'<c r="([A-Z]+[0-9]+)"((?: s="[0-9]+")?)><f>(.*?)</f><v\s*/?>(?:</v>)?</c>', with_result, xml)
        parts[name] = xml.encode('utf-8')

    items = []
    for text in shared:
        if text == ''.join(RICH_TEXT):
            items.append('<si><r><rPr><b/></rPr><t xml:space="preserve">%s</t></r><r><t>%s</t></r></si>'
                         % (escape(RICH_TEXT[0]), escape(RICH_TEXT[1])))
        else:
            items.append('<si><t xml:space="preserve">%s</t></si>' % escape(text))
    parts['xl/sharedStrings.xml'] = (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="%d" uniqueCount="%d">%s</sst>'
        % (len(shared), len(shared), ''.join(items))).encode('utf-8')
    rels = parts['xl/_rels/workbook.xml.rels'].decode('utf-8')
    rels = rels.replace('</Relationships>',
                        '<Relationship Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" '
                        'Target="sharedStrings.xml" Id="rIdShared"/></Relationships>')
    parts['xl/_rels/workbook.xml.rels'] = rels.encode('utf-8')
    types = parts['[Content_Types].xml'].decode('utf-8')
    types = types.replace('</Types>',
                          '<Override PartName="/xl/sharedStrings.xml" ContentType="application/'
                          'vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>')
    parts['[Content_Types].xml'] = types.encode('utf-8')
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        for name, data in parts.items():
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, data)


# ---------------------------------------------------------------- .xls

XLS_CACHED = {}


def formula_record_with_result(self):
    # Replaces xlwt's FormulaCell.get_biff_data: the FORMULA record with its cached result,
    # followed by a STRING record when the result is a text.
    value = XLS_CACHED[(id(self.frmla))]
    rpn = self.frmla.rpn()
    head = struct.pack('<3H', self.rowx, self.colx, self.xf_idx)
    tail = struct.pack('<HL', self.calc_flags & 3, 0) + rpn
    if isinstance(value, bool):
        result = struct.pack('<BBBBBBH', 1, 0, int(value), 0, 0, 0, 0xFFFF)
    elif isinstance(value, str):
        result = struct.pack('<BBBBBBH', 0, 0, 0, 0, 0, 0, 0xFFFF)
    else:
        result = struct.pack('<d', value)
    data = head + result + tail
    records = struct.pack('<HH', 0x0006, len(data)) + data
    if isinstance(value, str):
        text = value.encode('latin-1')
        body = struct.pack('<HB', len(value), 0) + text
        records += struct.pack('<HH', 0x0207, len(body)) + body
    return records


xlwt.Cell.FormulaCell.get_biff_data = formula_record_with_result


def write_xls(path, sheets, active, date1904=False):
    wb = xlwt.Workbook(encoding='utf-8')
    wb.dates_1904 = date1904
    styles = {}

    def style(fmt):
        key = fmt or 'General'
        if key not in styles:
            styles[key] = xlwt.easyxf(num_format_str=key)
        return styles[key]

    for index, sheet in enumerate(sheets):
        ws = wb.add_sheet(sheet['name'])
        for r, row in enumerate(sheet['rows']):
            for c, (value, fmt) in enumerate(row):
                if isinstance(value, Formula):
                    formula = xlwt.Formula(value.text)
                    XLS_CACHED[id(formula)] = value.cached
                    ws.write(r, c, formula, style(fmt))
                elif isinstance(value, str) and value.startswith('#') and value.endswith('!'):
                    ws.row(r).set_cell_error(c, value, style(fmt))
                else:
                    ws.write(r, c, value, style(fmt))
        for r, height in sheet['heights'].items():
            ws.row(r - 1).height_mismatch = True
            ws.row(r - 1).height = int(round(height * 20))
        for c, width in sheet['widths'].items():
            ws.col(c - 1).width = int(round(width * 256))
        ws.set_selected(index == active)
    wb.active_sheet = active
    wb.save(path)


def main():
    os.makedirs(OUT, exist_ok=True)
    book = [analyses_sheet(), formats_sheet(), strings_sheet(), empty_sheet()]
    write_xlsx(os.path.join(OUT, 'formats.xlsx'), book, active=1)
    write_xls(os.path.join(OUT, 'formats.xls'), book, active=1)
    # The same again with dates and times stored as ISO texts (cells of type "d").
    write_xlsx(os.path.join(OUT, 'formats-iso-dates.xlsx'), book, active=1, iso_dates=True)
    write_xlsx(os.path.join(OUT, 'displayed-texts.xlsx'), [displayed_texts_sheet(XLSX_CODES)], active=0)
    write_xls(os.path.join(OUT, 'displayed-texts.xls'), [displayed_texts_sheet({})], active=0)
    dates = [date1904_sheet()]
    write_xlsx(os.path.join(OUT, 'dates1904.xlsx'), dates, active=0, date1904=True)
    write_xlsx(os.path.join(OUT, 'dates1904-iso-dates.xlsx'), dates, active=0, date1904=True,
               iso_dates=True)
    write_xls(os.path.join(OUT, 'dates1904.xls'), dates, active=0, date1904=True)


if __name__ == '__main__':
    main()
