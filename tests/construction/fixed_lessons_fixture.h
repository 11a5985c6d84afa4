#pragma once

#include "data/catalogue.h"
#include "data/program_folder.h"
#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"
#include "tests/support/temp_folder.h"

#include <string>
#include <vector>

// A school as a new initialisation leaves it, written straight into the tables: the class list pcjh, the
// period plan pckb1, the load list pckb4 and the free slot records of pckb3, 1 to each class's weekly total.
namespace tavrin::test {

struct PlannedCourse {
    std::string code; // "k02"
    std::string name; // "语文", as the course catalogue names the code
    int periods;
    std::string teacher; // UTF-8; empty for a lesson without a teacher
};

struct PlannedClass {
    std::string code; // "1101"
    std::string name; // "一(1)班"
    int weeklyTotal;
    std::vector<PlannedCourse> courses;
};

inline void addPlannedClass(ProgramFolder& folder, const PlannedClass& planned) {
    appendRows(folder.table(tables::ClassPlan),
               {{{fields::ClassCode, planned.code}, {fields::ClassName, planned.name}}});
    FixtureRow plan{{fields::ClassCode, planned.code},
                    {fields::ClassName, planned.name},
                    {fields::WeeklyTotal, std::to_string(planned.weeklyTotal)}};
    for (const PlannedCourse& course : planned.courses) {
        plan.push_back({course.code, std::to_string(course.periods)});
        plan.push_back({course.code + "0", course.teacher});
        appendRows(folder.table(tables::LoadList),
                   {{{fields::LoadClassCode, planned.code},
                     {fields::Course, course.name},
                     {fields::Periods, std::to_string(course.periods)},
                     {fields::TeacherName, course.teacher},
                     {fields::ClassTotal, std::to_string(planned.weeklyTotal)}}});
    }
    appendRows(folder.table(tables::PeriodPlan), {plan});
    for (int slot = 1; slot <= planned.weeklyTotal; ++slot)
        appendRows(folder.table(tables::SlotTable), {{{fields::SlotClassCode, planned.code},
                                                      {fields::SlotKey, planned.code + twoDigits(slot)}}});
}

inline void addPlannedClasses(ProgramFolder& folder, const std::vector<PlannedClass>& classes) {
    for (const PlannedClass& planned : classes)
        addPlannedClass(folder, planned);
}

// What pckb3 holds in a class's slot, as "course/teacher" in UTF-8 ("" for a free slot, "-" for none).
inline std::string slotLesson(ProgramFolder& folder, const std::string& classCode, int slot) {
    const Table& slotTable = folder.table(tables::SlotTable);
    const int number = slotTable.seek(fields::SlotKey, slotKey(classCode, slot));
    if (number == 0)
        return "-";
    if (!textEqual(slotTable.text(number, fields::SlotTaken), "*"))
        return "";
    return utf8FromGbk(trimRight(slotTable.text(number, fields::Course))) + "/" +
           utf8FromGbk(trimRight(slotTable.text(number, fields::SlotTeacher)));
}

// The periods still to place of a class's course (-1 when its load record is gone), and the class total
// that its load records carry.
inline int periodsLeft(ProgramFolder& folder, const std::string& classCode, const std::string& course) {
    const Table& load = folder.table(tables::LoadList);
    const int number = load.locate([&](const Record& record) {
        return textEqual(record.text(fields::LoadClassCode), classCode) &&
               textEqual(record.text(fields::Course), gbk(course));
    });
    return number == 0 ? -1 : load.record(number).integer(fields::Periods);
}

inline std::vector<int> classTotals(ProgramFolder& folder, const std::string& classCode) {
    const Table& load = folder.table(tables::LoadList);
    std::vector<int> totals;
    for (int number = 1; number <= load.recordCount(); ++number)
        if (textEqual(load.text(number, fields::LoadClassCode), classCode))
            totals.push_back(load.record(number).integer(fields::ClassTotal));
    return totals;
}

} // namespace tavrin::test
