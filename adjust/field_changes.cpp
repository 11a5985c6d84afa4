#include "field_changes.h"

#include "data/program_folder.h"
#include "data/table.h"

namespace tavrin {

void commitFieldChanges(ProgramFolder& folder, const std::vector<FieldChange>& changes) {
    for (const FieldChange& change : changes)
        folder.table(change.table).setText(change.record, change.field, change.value);
}

} // namespace tavrin
