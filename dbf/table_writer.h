#pragma once

#include "native_file.h"
#include "table_schema.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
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

// The bytes of a new table file and, when it has memo fields, of its memo file, whose first blocks are
// those of `keptMemo` (an old ".fpt" kept readable for the old table; ignored when not a usable one).
struct NewTableFiles {
    std::string dbf;
    std::optional<std::string> fpt;
};
NewTableFiles newTableFiles(NewTable table, std::string_view keptMemo);

// Throws Failure(AccessDenied) when another holder has the table locked.
void ensureNotHeld(const QString& dbfPath);
// Writes the table; with `lock` the new file is returned open and locked, else closed.
native::File writeNewTable(const QString& dbfPath, NewTable table, bool lock);

} // namespace tavrin
