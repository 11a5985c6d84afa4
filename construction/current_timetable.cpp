#include "current_timetable.h"

#include "table_rows.h"

#include "data/program_folder.h"
#include "dbf/table.h"

namespace tavrin {

CurrentTimetable CurrentTimetable::read(ProgramFolder& folder) {
    CurrentTimetable timetable;
    const Table& classTimetables = folder.table("pckb2");
    const int codeField = requiredField(classTimetables, "全班级代码");
    const int nameField = requiredField(classTimetables, "班级名称");
    timetable.classes.reserve(static_cast<std::size_t>(classTimetables.recordCount()));
    for (int number = 1; number <= classTimetables.recordCount(); ++number)
        timetable.classes.push_back({classTimetables.text(number, codeField),
                                     classTimetables.text(number, nameField),
                                     weekCellsOf(classTimetables, number)});
    timetable.slotRecords = SlotTable::read(folder.table("pckb3"));
    timetable.fixedLessons = SlotTable::read(folder.table("pckb3bak"));
    return timetable;
}

} // namespace tavrin
