/*
 * Checks a new teacher name against the register and the teacher timetables, then carries it into
 * four tables. replaceTeacher() only collects changes while it reads; commitFieldChanges() writes
 * them at the end, so each comparison sees the old name. The NewTeacherName from the check brings
 * both names along, and the caller must give the same register record to both calls.
 */
#include "teacher_replacement.h"

#include "data/catalogue.h"
#include "data/program_folder.h"
#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/field_changes.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <vector>

namespace tavrin {

namespace {

// locate() gives 0 when no record fits, and record numbers start at 1. `besides` lets the caller
// leave out records that belong to the teacher being renamed.
bool anyRecordBears(const Table& table, std::string_view name, const RecordPredicate& besides) {
    return table.locate([&](const Record& record) {
        return textEqual(record.text(fields::TeacherName), name) && besides(record);
    }) != 0;
}

} // namespace

NewTeacherName checkNewTeacherName(ProgramFolder& folder, int registerRecord, std::string_view typedName) {
    NewTeacherName name;
    const Table& teachers = folder.table(tables::TeacherRegister);
    if (registerRecord < 1 || registerRecord > teachers.recordCount()) {
        name.refusal = NewTeacherName::Refusal::NothingChosen;
        return name;
    }
    name.oldName = teachers.text(registerRecord, fields::TeacherName);
    name.newName = storedName(typedName, TeacherNameWidth);
    if (name.newName.empty()) {
        name.refusal = NewTeacherName::Refusal::EmptyName;
        return name;
    }
    // In the register the teacher's own record is known by its number. A timetable record has only
    // the name to go by, so those under the old name count as the same teacher's.
    const bool anotherTeacher =
        anyRecordBears(teachers, name.newName,
                       [&](const Record& record) { return record.number() != registerRecord; }) ||
        anyRecordBears(folder.table(tables::TeacherTimetables), name.newName, [&](const Record& record) {
            return !textEqual(record.text(fields::TeacherName), name.oldName);
        });
    if (anotherTeacher)
        name.refusal = NewTeacherName::Refusal::NameTaken;
    return name;
}

void replaceTeacher(ProgramFolder& folder, const NewTeacherName& name, int registerRecord) {
    const std::string& oldName = name.oldName;
    const std::string& newName = name.newName;
    // The register change is listed even for a blank old name, so the list is not empty at the
    // commit.
    std::vector<FieldChange> changes{{tables::TeacherRegister, registerRecord, fields::TeacherName, newName}};
    // A blank name is what a lesson without teacher and an empty cell hold: none of them is this teacher's.
    if (!isBlank(oldName)) {
        const Table& plan = folder.table(tables::PeriodPlan);
        for (int number = 1; number <= plan.recordCount(); ++number)
            for (const std::string& code : courseCodes()) {
                const std::string field = courseTeacherField(code);
                if (textEqual(plan.text(number, field), oldName))
                    changes.push_back({tables::PeriodPlan, number, field, newName});
            }
        const Table& classTimetables = folder.table(tables::ClassTimetables);
        for (int number = 1; number <= classTimetables.recordCount(); ++number)
            for (int slot = 1; slot <= SlotsPerWeek; ++slot) {
                // The course takes the first 6 bytes of a cell and the teacher follows. A course
                // of 4 bytes therefore needs 2 blanks after it, or the new name would start too
                // early.
                const std::string cell = classTimetables.text(number, slotFieldName(slot));
                if (textEqual(teacherOfClassCell(cell), oldName))
                    changes.push_back({tables::ClassTimetables, number, slotFieldName(slot),
                                       fitToWidth(cell, 6) + fitToWidth(newName, TeacherNameWidth)});
            }
        const Table& teacherTimetables = folder.table(tables::TeacherTimetables);
        for (int number = 1; number <= teacherTimetables.recordCount(); ++number)
            if (textEqual(teacherTimetables.text(number, fields::TeacherName), oldName))
                changes.push_back({tables::TeacherTimetables, number, fields::TeacherName, newName});
    }
    commitFieldChanges(folder, changes);
}

} // namespace tavrin
