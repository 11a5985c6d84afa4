/*
 * Builds the rows of the class timetables in memory and appends them to the table in one call. The
 * folder version makes a row per class record holding just code and name, then hands the rows to
 * the second version. That one indexes the rows by class code, resolves the column of each slot
 * field, and walks the slot records, counting them per class to find the field for each cell.
 */
#include "class_timetable_assembly.h"

#include "table_rows.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <string>
#include <unordered_map>

namespace tavrin {

void assembleClassTimetables(ProgramFolder& folder, Table& timetables,
                             const std::vector<SlotRecord>& slotsInKeyOrder) {
    const Table& classes = folder.table(tables::ClassPlan);
    const int classCodeField = requiredField(classes, fields::ClassCode);
    const int classNameField = requiredField(classes, fields::ClassName);
    std::vector<TableRow> rows;
    const std::size_t fieldCount = timetables.fields().size();
    const auto codeColumn = static_cast<std::size_t>(requiredField(timetables, fields::ClassCode));
    const auto nameColumn = static_cast<std::size_t>(requiredField(timetables, fields::ClassName));
    // Table records are numbered from 1 and rows from 0, so class record 1 becomes rows[0].
    for (int number = 1; number <= classes.recordCount(); ++number) {
        TableRow row(fieldCount);
        row[codeColumn] = classes.text(number, classCodeField);
        row[nameColumn] = classes.text(number, classNameField);
        rows.push_back(std::move(row));
    }
    assembleClassTimetables(timetables, std::move(rows), slotsInKeyOrder);
}

void assembleClassTimetables(Table& timetables, std::vector<TableRow> rows,
                             const std::vector<SlotRecord>& slotsInKeyOrder) {
    std::unordered_map<std::string, std::size_t> rowOfClass; // the first record of a code, as a search finds
    const auto codeColumn = static_cast<std::size_t>(requiredField(timetables, fields::ClassCode));
    for (std::size_t row = 0; row < rows.size(); ++row)
        rowOfClass.try_emplace(std::string(trimRight(rows[row][codeColumn])), row);

    std::vector<std::size_t> slotColumns(SlotsPerWeek + 1);
    for (int slot = 1; slot <= SlotsPerWeek; ++slot)
        slotColumns[static_cast<std::size_t>(slot)] =
            static_cast<std::size_t>(requiredField(timetables, slotFieldName(slot)));
    // The i-th slot record of a class goes into slot field i; a class has its slots 1 ... total without
    // gaps, so that is the slot of its key.
    std::unordered_map<std::string, std::size_t> slotsSeen;
    for (const SlotRecord& slot : slotsInKeyOrder) {
        const std::string classKey(trimRight(slot.classCode));
        // The count decides the field, not the slot number in the key, so the records must come in
        // key order: the third record met for a class fills slot field 3. A record past the week's
        // last slot, or one whose class has no row, is counted but writes no cell.
        const std::size_t index = ++slotsSeen[classKey];
        const auto row = rowOfClass.find(classKey);
        if (row == rowOfClass.end() || index > static_cast<std::size_t>(SlotsPerWeek))
            continue;
        rows[row->second][slotColumns[index]] = classCell(slot.course, slot.teacher);
    }
    timetables.appendRows(rows);
}

} // namespace tavrin
