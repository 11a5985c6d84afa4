#pragma once

#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/table.h"
#include "tests/support/temp_folder.h"

#include <QByteArray>
#include <QFile>

#include <functional>
#include <map>
#include <string>
#include <vector>

// Small schools for the initialisation tests: plan rows written readably and the previous timetable that
// an initialisation replaces.
namespace tavrin::test {

struct PlanCourse {
    std::string code; // "k02"
    int periods;
    std::string teacher; // UTF-8
};

// A course of a random school: between `low` and `high` periods a class, one teacher for every
// `classesPerTeacher` classes in a row (0: one teacher for every class; -1: no teacher).
struct RandomCourse {
    const char* code;
    int low, high;
    int classesPerTeacher;
};

// The courses planned for the class of index `classIndex` (from 0), each with its periods drawn by
// `between`; a course drawn with no period is left out. The teachers are named by course code and group.
inline std::vector<PlanCourse> randomPlannedCourses(const std::vector<RandomCourse>& courses, int classIndex,
                                                    const std::function<int(int, int)>& between) {
    std::vector<PlanCourse> planned;
    for (const RandomCourse& course : courses) {
        const int periods = between(course.low, course.high);
        if (periods == 0)
            continue;
        const std::string teacher =
            course.classesPerTeacher < 0
                ? std::string()
                : std::string(course.code) + "老师" +
                      std::to_string(course.classesPerTeacher == 0 ? 0
                                                                   : classIndex / course.classesPerTeacher);
        planned.push_back({course.code, periods, teacher});
    }
    return planned;
}

inline int periodsOf(const std::vector<PlanCourse>& planned) {
    int sum = 0;
    for (const PlanCourse& course : planned)
        sum += course.periods;
    return sum;
}

inline FixtureRow planRow(const std::string& classCode, const std::string& className, int weeklyTotal,
                          const std::vector<PlanCourse>& courses) {
    FixtureRow row{{fields::ClassCode, classCode},
                   {fields::ClassName, className},
                   {fields::WeeklyTotal, std::to_string(weeklyTotal)}};
    for (const PlanCourse& course : courses) {
        row.push_back({course.code, std::to_string(course.periods)});
        row.push_back({course.code + "0", course.teacher});
    }
    return row;
}

// A load record, a pinned slot, class and teacher timetables and kept fixed lessons.
inline void writePreviousTimetable(ProgramFolder& folder) {
    appendRows(folder.table(tables::LoadList),
               {{{fields::LoadClassCode, "2101"}, {fields::Course, "旧课"}, {fields::Periods, "3"}}});
    const FixtureRow pinned{{fields::SlotClassCode, "2101"},
                            {fields::SlotKey, "210105"},
                            {fields::Course, "语文"},
                            {fields::SlotTeacher, "李明"},
                            {fields::SlotTaken, "*"}};
    appendRows(folder.table(tables::SlotTable), {pinned});
    appendRows(folder.table(tables::KeptFixedLessons), {pinned});
    appendRows(folder.table(tables::ClassTimetables), {{{fields::ClassCode, "2101"}}});
    appendRows(folder.table(tables::TeacherTimetables), {{{fields::TeacherName, "李明"}}});
    folder.closeAll();
}

// Three classes; 王 teaches mathematics in all of them, so the placement has clashes to avoid, and more
// than a class's week when each class has too many periods of it (9: 27 periods in weeks of 23).
inline void writeSmallSchool(ProgramFolder& folder, int mathPeriods) {
    std::vector<FixtureRow> plan;
    std::vector<FixtureRow> classes;
    for (const char* code : {"2101", "2102", "2103"}) {
        plan.push_back(planRow(code, "", mathPeriods + 14,
                               {{"k02", 8, std::string("李") + code},
                                {"k03", mathPeriods, "王"},
                                {"k04", 6, std::string("赵") + code}}));
        classes.push_back({{fields::ClassCode, code}});
    }
    appendRows(folder.table(tables::PeriodPlan), plan);
    appendRows(folder.table(tables::ClassPlan), classes);
    folder.closeAll();
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files of every table initialisation writes, to show that a refusal leaves them as they were.
inline std::map<std::string, QByteArray> initialisedTableFiles(ProgramFolder& folder) {
    folder.closeAll();
    std::map<std::string, QByteArray> files;
    for (const char* name :
         {tables::LoadList, tables::SingleClassLoads, tables::SeveralClassLoads, tables::SlotTable,
          tables::KeptFixedLessons, tables::ClassTimetables, tables::TeacherTimetables})
        files[name] = fileBytes(folder.tablePath(name));
    return files;
}

} // namespace tavrin::test
