#pragma once

#include "table_schema.h"

#include <QString>

#include <string_view>

namespace tavrin {

class Table;

// A folder of tables as a multi-table commit sees it. The folder knows its tables: which names may become
// file names, what fields and tags a new table of a name takes, and the one open object of each table,
// which the commit closes before it puts the new file in place.
class TableFolder {
  public:
    virtual ~TableFolder() = default;

    virtual const QString& dir() const = 0;
    // Path of a table's ".dbf" file; a name that may not become a file name is Failure(Other).
    virtual QString tablePath(std::string_view name) const = 0;
    // The fields and tags a new table of that name is made with; a name the folder has none for is
    // Failure(Other).
    virtual const TableSchema& schemaOf(std::string_view name) const = 0;
    // The open table of that name, opened on first use.
    virtual Table& table(std::string_view name) = 0;
    virtual void close(std::string_view name) = 0;
};

} // namespace tavrin
