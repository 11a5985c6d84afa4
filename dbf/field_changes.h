#pragma once

#include <string>
#include <vector>

namespace tavrin {

class TableFolder;

// One text field of one record of a table of a folder, and the value it takes (GBK; cut at a whole
// character and filled to the field's width as every write is).
struct FieldChange {
    std::string table;
    int record;
    std::string field; // UTF-8 field name
    std::string value;
    bool operator==(const FieldChange&) const = default;
};

// Puts the changes in place, whatever tables they touch, as one commit: a crash at any moment leaves every
// one of those tables as before or, once the start-up has recovered the commit, every one as after.
// Tables of the folder that the changes touch are closed by it: no reference to them may be held across
// the call. No changes writes nothing.
void commitFieldChanges(TableFolder& folder, const std::vector<FieldChange>& changes);

} // namespace tavrin
