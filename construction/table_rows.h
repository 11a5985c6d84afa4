#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

class Table;

// A record as the texts of its fields in field order: text fields as stored (GBK, filled), numbers as
// their digits. Writing such a row gives the record back unchanged.
using TableRow = std::vector<std::string>;

// Position of a field the generation run cannot do without; Failure(Other) naming the table when absent.
int requiredField(const Table& table, std::string_view field);

// Every record of the table, in stored order.
std::vector<TableRow> readRows(const Table& table);

} // namespace tavrin
