/*
 * Groups the changes by table, writes them in the order given into one staged copy of each table,
 * and commits the copies together only after the last write has returned.
 */
#include "field_changes.h"

#include "data/program_folder.h"
#include "dbf/table.h"
#include "dbf/table_set_commit.h"

#include <map>

namespace tavrin {

void commitFieldChanges(ProgramFolder& folder, const std::vector<FieldChange>& changes) {
    if (changes.empty())
        return;
    TableSetCommit commit(folder);
    std::map<std::string, Table*, std::less<>> staged;
    for (const FieldChange& change : changes) {
        auto copy = staged.find(change.table);
        if (copy == staged.end())
            copy = staged.emplace(change.table, &commit.stageCopy(change.table)).first;
        copy->second->setText(change.record, change.field, change.value);
    }
    commit.commit();
}

} // namespace tavrin
