#pragma once

#include <string>
#include <vector>

namespace tavrin {

class ProgramFolder;

// One text field of one record of a table of the program folder, and the value it takes (GBK; cut at a
// whole character and filled to the field's width as every write is).
struct FieldChange {
    std::string table;
    int record;
    std::string field; // UTF-8 field name
    std::string value;
    bool operator==(const FieldChange&) const = default;
};

// Puts the changes in place, whatever tables they touch: every change of a swap or a replacement goes
// through here, the one place that decides how several tables are written together. No changes writes
// nothing.
void commitFieldChanges(ProgramFolder& folder, const std::vector<FieldChange>& changes);

} // namespace tavrin
