#pragma once

#include <pugixml.hpp>

namespace vesk::report {

class RowMap;

// Moves everything outside a worksheet's rows that names cell areas along with the rows:
// the used range, merged cells (a merge within a record row is made on every record's
// row), conditional formats, data validations, hyperlinks and the auto-filter. An area
// whose rows are all gone is removed.
void mapSheetAreas(pugi::xml_node worksheet, const RowMap &rows);

} // namespace vesk::report
