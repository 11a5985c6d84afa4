#include "teacher_week_view.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/failure.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <vector>

namespace tavrin {

namespace {

// Position of a field the view must have; a file without it is refused as any read of it would be.
std::size_t column(const Table& table, std::string_view field) {
    const int index = table.fieldIndex(field);
    if (index < 0)
        throw Failure(FailureKind::Other,
                      "field missing in " + std::string(tables::TeacherWeekView) + ": " + std::string(field));
    return static_cast<std::size_t>(index);
}

} // namespace

void fillTeacherWeekView(ProgramFolder& folder, std::string_view classCell) {
    const std::string teacher = teacherOfClassCell(classCell);
    const Table& timetables = folder.table(tables::TeacherTimetables);
    const int found = timetables.locate(
        [&](const Record& record) { return textEqual(record.text(fields::TeacherName), teacher); });

    Table& view = folder.table(tables::TeacherWeekView);
    std::vector<std::string> row(view.fields().size());
    row[column(view, fields::TeacherName)] = timetables.text(found, fields::TeacherName);
    for (int slot = 1; slot <= SlotsPerWeek; ++slot)
        row[column(view, slotFieldName(slot))] =
            classOfTeacherCell(timetables.text(found, slotFieldName(slot)));
    // Record 0 (no teacher found) reads blank in every field.
    view.empty();
    view.appendRows({row});
}

} // namespace tavrin
