#pragma once

#include "data/catalogue.h"
#include "data/program_folder.h"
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
    appendRows(folder.table("pcjh"), {{{"全班级代码", planned.code}, {"班级名称", planned.name}}});
    FixtureRow plan{{"全班级代码", planned.code},
                    {"班级名称", planned.name},
                    {"课时合计", std::to_string(planned.weeklyTotal)}};
    for (const PlannedCourse& course : planned.courses) {
        plan.push_back({course.code, std::to_string(course.periods)});
        plan.push_back({course.code + "0", course.teacher});
        appendRows(folder.table("pckb4"), {{{"班级代号", planned.code},
                                            {"科目", course.name},
                                            {"节数", std::to_string(course.periods)},
                                            {"姓名", course.teacher},
                                            {"课时总数", std::to_string(planned.weeklyTotal)}}});
    }
    appendRows(folder.table("pckb1"), {plan});
    for (int slot = 1; slot <= planned.weeklyTotal; ++slot)
        appendRows(folder.table("pckb3"), {{{"p1", planned.code}, {"p", planned.code + twoDigits(slot)}}});
}

inline void addPlannedClasses(ProgramFolder& folder, const std::vector<PlannedClass>& classes) {
    for (const PlannedClass& planned : classes)
        addPlannedClass(folder, planned);
}

// What pckb3 holds in a class's slot, as "course/teacher" in UTF-8 ("" for a free slot, "-" for none).
inline std::string slotLesson(ProgramFolder& folder, const std::string& classCode, int slot) {
    const Table& slotTable = folder.table("pckb3");
    const int number = slotTable.seek("p", slotKey(classCode, slot));
    if (number == 0)
        return "-";
    if (!textEqual(slotTable.text(number, "w"), "*"))
        return "";
    return utf8FromGbk(trimRight(slotTable.text(number, "科目"))) + "/" +
           utf8FromGbk(trimRight(slotTable.text(number, "教师")));
}

// The periods still to place of a class's course (-1 when its load record is gone), and the class total
// that its load records carry.
inline int periodsLeft(ProgramFolder& folder, const std::string& classCode, const std::string& course) {
    const Table& load = folder.table("pckb4");
    const int number = load.locate([&](const Record& record) {
        return textEqual(record.text("班级代号"), classCode) && textEqual(record.text("科目"), gbk(course));
    });
    return number == 0 ? -1 : load.record(number).integer("节数");
}

inline std::vector<int> classTotals(ProgramFolder& folder, const std::string& classCode) {
    const Table& load = folder.table("pckb4");
    std::vector<int> totals;
    for (int number = 1; number <= load.recordCount(); ++number)
        if (textEqual(load.text(number, "班级代号"), classCode))
            totals.push_back(load.record(number).integer("课时总数"));
    return totals;
}

} // namespace tavrin::test
