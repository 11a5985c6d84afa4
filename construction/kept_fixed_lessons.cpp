#include "kept_fixed_lessons.h"

#include "table_rows.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"
#include "dbf/table_set_commit.h"

#include <string>
#include <unordered_set>

namespace tavrin {

void keepFixedLessons(ProgramFolder& folder) {
    const Table& slotTable = folder.table(tables::SlotTable);
    const Table& earlier = folder.table(tables::KeptFixedLessons);
    const std::vector<FieldDef>& slotFields = slotTable.fields();
    const int markField = requiredField(slotTable, fields::SlotTaken);
    const int keyField = requiredField(slotTable, fields::SlotKey);

    std::vector<TableRow> rows;
    std::unordered_set<std::string> takenKeys;
    for (int number = 1; number <= slotTable.recordCount(); ++number) {
        if (!textEqual(slotTable.text(number, markField), "*"))
            continue;
        takenKeys.insert(std::string(trimRight(slotTable.text(number, keyField))));
        TableRow row;
        for (std::size_t field = 0; field < slotFields.size(); ++field)
            row.push_back(slotTable.text(number, static_cast<int>(field)));
        rows.push_back(std::move(row));
    }
    // An earlier kept lesson stays unless a lesson now stands in its class and slot; field by field by name,
    // as an installed table may order its fields otherwise.
    const int earlierKeyField = requiredField(earlier, fields::SlotKey);
    for (int number = 1; number <= earlier.recordCount(); ++number) {
        if (takenKeys.count(std::string(trimRight(earlier.text(number, earlierKeyField)))))
            continue;
        TableRow row;
        for (const FieldDef& field : slotFields)
            row.push_back(earlier.hasField(field.name) ? earlier.text(number, field.name) : std::string());
        rows.push_back(std::move(row));
    }
    // Written whole and put in place in one step: a crash leaves the lessons kept before or the new ones,
    // never a table emptied to be filled.
    TableSetCommit commit(folder);
    commit.stage(tables::KeptFixedLessons, {slotFields, {}}).appendRows(rows);
    commit.commit();
}

} // namespace tavrin
