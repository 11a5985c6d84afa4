#include "teacher_replacement.h"

#include "data/catalogue.h"
#include "data/program_folder.h"
#include "data/week_grid.h"
#include "dbf/field_changes.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <vector>

namespace tavrin {

namespace {

constexpr std::string_view Register = "pj";
constexpr std::string_view PeriodPlan = "pckb1";
constexpr std::string_view ClassTimetables = "pckb2";
constexpr std::string_view TeacherTimetables = "pcjsk";
constexpr std::string_view Name = "姓名";

bool anyRecordBears(const Table& table, std::string_view name, const RecordPredicate& besides) {
    return table.locate([&](const Record& record) {
        return textEqual(record.text(Name), name) && besides(record);
    }) != 0;
}

} // namespace

NewTeacherName checkNewTeacherName(ProgramFolder& folder, int registerRecord, std::string_view typedName) {
    NewTeacherName name;
    const Table& teachers = folder.table(Register);
    if (registerRecord < 1 || registerRecord > teachers.recordCount()) {
        name.refusal = NewTeacherName::Refusal::NothingChosen;
        return name;
    }
    name.oldName = teachers.text(registerRecord, Name);
    name.newName = storedName(typedName, TeacherNameWidth);
    if (name.newName.empty()) {
        name.refusal = NewTeacherName::Refusal::EmptyName;
        return name;
    }
    const bool anotherTeacher =
        anyRecordBears(teachers, name.newName,
                       [&](const Record& record) { return record.number() != registerRecord; }) ||
        anyRecordBears(folder.table(TeacherTimetables), name.newName,
                       [&](const Record& record) { return !textEqual(record.text(Name), name.oldName); });
    if (anotherTeacher)
        name.refusal = NewTeacherName::Refusal::NameTaken;
    return name;
}

void replaceTeacher(ProgramFolder& folder, const NewTeacherName& name, int registerRecord) {
    const std::string& oldName = name.oldName;
    const std::string& newName = name.newName;
    std::vector<FieldChange> changes{{std::string(Register), registerRecord, std::string(Name), newName}};
    // A blank name is what a lesson without teacher and an empty cell hold: none of them is this teacher's.
    if (!isBlank(oldName)) {
        const Table& plan = folder.table(PeriodPlan);
        for (int number = 1; number <= plan.recordCount(); ++number)
            for (const std::string& code : courseCodes()) {
                const std::string field = code + "0";
                if (textEqual(plan.text(number, field), oldName))
                    changes.push_back({std::string(PeriodPlan), number, field, newName});
            }
        const Table& classTimetables = folder.table(ClassTimetables);
        for (int number = 1; number <= classTimetables.recordCount(); ++number)
            for (int slot = 1; slot <= SlotsPerWeek; ++slot) {
                const std::string cell = classTimetables.text(number, slotFieldName(slot));
                if (textEqual(teacherOfClassCell(cell), oldName))
                    changes.push_back({std::string(ClassTimetables), number, slotFieldName(slot),
                                       fitToWidth(cell, 6) + fitToWidth(newName, TeacherNameWidth)});
            }
        const Table& teacherTimetables = folder.table(TeacherTimetables);
        for (int number = 1; number <= teacherTimetables.recordCount(); ++number)
            if (textEqual(teacherTimetables.text(number, Name), oldName))
                changes.push_back({std::string(TeacherTimetables), number, std::string(Name), newName});
    }
    commitFieldChanges(folder, changes);
}

} // namespace tavrin
