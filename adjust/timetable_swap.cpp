/*
 * Works out a hand swap in memory first and touches the tables only afterwards. The class record
 * and all teacher weeks are read into copies, swapCells() decides on a second pair of copies and
 * changes them, and the slots that differ between the two pairs become the field changes of one
 * commit.
 */
#include "timetable_swap.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "data/timetable_weeks.h"
#include "dbf/field_changes.h"
#include "dbf/table.h"

namespace tavrin {

namespace {

// The slot fields whose value differs between `before` and `after`, as changes of one record.
void addChangedCells(std::vector<FieldChange>& changes, std::string_view table, int record,
                     const WeekCells& before, const WeekCells& after) {
    for (int slot = 1; slot <= SlotsPerWeek; ++slot) {
        const auto index = static_cast<std::size_t>(slot);
        // The cells are indexed by the slot number itself, so slot 1 is element 1 and element 0 is
        // not looked at.
        if (before[index] != after[index])
            changes.push_back({std::string(table), record, slotFieldName(slot), after[index]});
    }
}

} // namespace

SwapRule swapInTimetables(ProgramFolder& folder, int classRecord, int selectedSlot, int targetSlot) {
    const Table& classTimetables = folder.table(tables::ClassTimetables);
    // Record numbers count from 1: 0 and recordCount() + 1 are both refused before any record is
    // read.
    if (classRecord < 1 || classRecord > classTimetables.recordCount())
        return SwapRule::Refused;
    const WeekCells classBefore = weekCellsOf(classTimetables, classRecord);
    const std::vector<TeacherWeek> teachersBefore = teacherWeeksOf(folder.table(tables::TeacherTimetables));

    WeekCells classAfter = classBefore;
    std::vector<TeacherWeek> teachersAfter = teachersBefore;
    const SwapRule rule = swapCells(classAfter, teachersAfter, selectedSlot, targetSlot);
    if (rule == SwapRule::Refused)
        return rule;

    std::vector<FieldChange> changes;
    addChangedCells(changes, tables::ClassTimetables, classRecord, classBefore, classAfter);
    // teacherWeeksOf() keeps the stored order, so element 0 belongs to record 1.
    for (std::size_t i = 0; i < teachersBefore.size(); ++i)
        addChangedCells(changes, tables::TeacherTimetables, static_cast<int>(i) + 1, teachersBefore[i].cells,
                        teachersAfter[i].cells);
    commitFieldChanges(folder, changes);
    return rule;
}

} // namespace tavrin
