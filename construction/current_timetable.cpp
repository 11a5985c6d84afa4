/*
 * Loads the class timetables, the slot records and the kept fixed lessons from the program folder
 * into one value, which the improvement's CompletionModel is then built from.
 */
#include "current_timetable.h"

#include "table_rows.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/table.h"

namespace tavrin {

CurrentTimetable CurrentTimetable::read(ProgramFolder& folder) {
    CurrentTimetable timetable;
    const Table& classTimetables = folder.table(tables::ClassTimetables);
    const int codeField = requiredField(classTimetables, fields::ClassCode);
    const int nameField = requiredField(classTimetables, fields::ClassName);
    timetable.classes.reserve(static_cast<std::size_t>(classTimetables.recordCount()));
    // Records are numbered from 1, so record 1 becomes classes[0]. The stored order must be kept:
    // the model uses this position as its class index and takes the first record of a repeated
    // code as the owner of the slots.
    for (int number = 1; number <= classTimetables.recordCount(); ++number)
        timetable.classes.push_back({classTimetables.text(number, codeField),
                                     classTimetables.text(number, nameField),
                                     weekCellsOf(classTimetables, number)});
    timetable.slotRecords = SlotTable::read(folder.table(tables::SlotTable));
    timetable.fixedLessons = SlotTable::read(folder.table(tables::KeptFixedLessons));
    return timetable;
}

} // namespace tavrin
