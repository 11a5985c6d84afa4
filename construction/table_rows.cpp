/*
 * Gives the generation run its basic access to a table: finding a field that must exist, and
 * copying all records out as rows of text.
 */
#include "table_rows.h"

#include "dbf/failure.h"
#include "dbf/table.h"

namespace tavrin {

// Callers can use the result as an index without a check, since a negative position never gets
// past this function.
int requiredField(const Table& table, std::string_view field) {
    const int index = table.fieldIndex(field);
    if (index < 0)
        throw Failure(FailureKind::Other,
                      "table " + table.path().toStdString() + " has no field " + std::string(field));
    return index;
}

std::vector<TableRow> readRows(const Table& table) {
    const int fieldCount = static_cast<int>(table.fields().size());
    std::vector<TableRow> rows;
    rows.reserve(static_cast<std::size_t>(table.recordCount()));
    // Records are numbered from 1 and fields from 0, so the two loops have different bounds.
    for (int number = 1; number <= table.recordCount(); ++number) {
        TableRow row;
        row.reserve(static_cast<std::size_t>(fieldCount));
        for (int field = 0; field < fieldCount; ++field)
            row.push_back(table.text(number, field));
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace tavrin
