#!/usr/bin/python3
"""Helper of bench_workbook_read, run with Debian's interpreter (/usr/bin/python3).

  make FOLDER ROWS XLS_ROWS  writes FOLDER/bench.xlsx (ROWS x 25, openpyxl) and
                             FOLDER/bench.xls (XLS_ROWS x 25, xlwt)
  openpyxl PATH              reads every cell of the .xlsx in openpyxl's read-only mode
  xlrd PATH                  reads every cell of the .xls with xlrd
The readers print the seconds taken by opening and reading, without interpreter start-up.
"""
import datetime
import sys
import time

COLUMNS = 25


def row_values(r):
    # A sample number, 22 analysis values, a date and a plain General number.
    values = ['S%06d' % r]
    values += [round(40.0 + (r * 7 + c * 13) % 1000 / 37.0, 4) for c in range(22)]
    values.append(datetime.datetime(2020, 1, 1) + datetime.timedelta(days=r % 1500))
    values.append(r * 0.125)
    return values


def make(folder, rows, xls_rows):
    import openpyxl
    from openpyxl.cell import WriteOnlyCell
    import xlwt

    wb = openpyxl.Workbook(write_only=True)
    ws = wb.create_sheet('Analyses')
    for r in range(1, rows + 1):
        cells = []
        for c, value in enumerate(row_values(r)):
            cell = WriteOnlyCell(ws, value=value)
            if 1 <= c <= 22:
                cell.number_format = '0.00'
            elif c == 23:
                cell.number_format = 'yyyy-mm-dd'
            cells.append(cell)
        ws.append(cells)
    wb.save(folder + '/bench.xlsx')

    book = xlwt.Workbook()
    sheet = book.add_sheet('Analyses')
    fixed = xlwt.easyxf(num_format_str='0.00')
    date = xlwt.easyxf(num_format_str='yyyy-mm-dd')
    for r in range(xls_rows):
        row = sheet.row(r)
        for c, value in enumerate(row_values(r + 1)):
            if 1 <= c <= 22:
                row.write(c, value, fixed)
            elif c == 23:
                row.write(c, value, date)
            else:
                row.write(c, value)
        if r % 1000 == 0:
            sheet.flush_row_data()
    book.save(folder + '/bench.xls')


def read_openpyxl(path):
    import openpyxl
    start = time.perf_counter()
    wb = openpyxl.load_workbook(path, read_only=True)
    count = 0
    for row in wb.active.iter_rows():
        for cell in row:
            if cell.value is not None:
                count += 1
    wb.close()
    print(time.perf_counter() - start, count)


def read_xlrd(path):
    import xlrd
    start = time.perf_counter()
    book = xlrd.open_workbook(path)
    sheet = book.sheet_by_index(0)
    count = 0
    for r in range(sheet.nrows):
        for value in sheet.row_values(r):
            if value != '':
                count += 1
    print(time.perf_counter() - start, count)


if __name__ == '__main__':
    command = sys.argv[1]
    if command == 'make':
        make(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    elif command == 'openpyxl':
        read_openpyxl(sys.argv[2])
    elif command == 'xlrd':
        read_xlrd(sys.argv[2])
