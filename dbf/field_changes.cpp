/*
 * Applies a list of text field changes to staged copies of the tables they touch, then commits all
 * the copies together.
 */
#include "field_changes.h"

#include "table.h"
#include "table_folder.h"
#include "table_set_commit.h"

#include <map>

namespace tavrin {

void commitFieldChanges(TableFolder& folder, const std::vector<FieldChange>& changes) {
    if (changes.empty())
        return;
    TableSetCommit commit(folder);
    std::map<std::string, Table*, std::less<>> staged;
    for (const FieldChange& change : changes) {
        // A table named by several changes is staged once, so later changes add to the same copy.
        auto copy = staged.find(change.table);
        if (copy == staged.end())
            copy = staged.emplace(change.table, &commit.stageCopy(change.table)).first;
        copy->second->setText(change.record, change.field, change.value);
    }
    commit.commit();
}

} // namespace tavrin
