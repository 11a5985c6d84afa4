#pragma once

#include "native_file.h"
#include "table_schema.h"

#include <QString>

#include <string>
#include <vector>

namespace tavrin {

// A whole new table file in the written variant, put in place of any table of that name in one rename (its
// memo file first, holding the old memo blocks too, so that the old table stays readable until the rename).
// Stale companions go afterwards: a memo file the new table does not use, and the old ".cdx".
struct NewTable {
    std::vector<FieldDef> fields;
    // Record bytes in the layout of buildLayout(fields) (memo fields are filled in from memoTexts).
    std::string records;
    int count = 0;
    // count * (number of memo fields) texts, record by record.
    std::vector<std::string> memoTexts;
};

// Throws Failure(AccessDenied) when another holder has the table locked.
void ensureNotHeld(const QString& dbfPath);
// Writes the table; with `lock` the new file is returned open and locked, else closed.
native::File writeNewTable(const QString& dbfPath, NewTable table, bool lock);

} // namespace tavrin
