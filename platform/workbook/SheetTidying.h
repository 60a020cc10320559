#pragma once

#include "platform/workbook/WorkbookData.h"

namespace vesk::workbook {

// Brings a sheet read from a file into the order WorkbookData promises: rows ascending by
// number and cells by column, each once (a later duplicate wins, as it would overwrite the
// earlier one in a spreadsheet), and column widths ascending without overlap (the earlier
// range keeps its columns). Files written in order pass through untouched.
void tidySheet(Sheet &sheet);

// The default column width, in characters, of a sheet that gives only the base width in
// digits: the columns are widened by the cell margins and gridline (5 pixels at the 7-pixel
// digit of the default font) and rounded up to a multiple of 8 pixels, which turns the usual
// base of 8 into the familiar 8.43.
double columnWidthFromBase(int baseDigits);

} // namespace vesk::workbook
