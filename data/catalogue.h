#pragma once

#include "table_schema.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

class Table;

// Everything the program knows about its tables: name, fields in their fixed order, index tags, whether
// the table is permanent (made from here when missing at start-up) and its first contents.
struct TableSpec {
    std::string name; // file name without ".dbf" (ASCII)
    TableSchema schema;
    bool permanent = false;
    std::function<void(Table&)> fillFirstContents; // empty when the table starts empty
};

// Every table the program uses, in a fixed order. The course teacher lists k01 ... k40 share one spec,
// found through findTableSpec().
const std::vector<TableSpec>& tableCatalogue();
// The spec of a named table (the course teacher lists included); nullptr for an unknown name.
const TableSpec* findTableSpec(std::string_view name);

// The catalogue's course codes "k01" ... "k40", in code order.
const std::vector<std::string>& courseCodes();
// A course code read from data, accepted only as k01 ... k40 (either letter case); the lower-case table
// name of its course teacher list, or nothing.
std::optional<std::string> courseTeacherListName(std::string_view code);

} // namespace tavrin
