#include "initialisation.h"

#include "random_source.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"
#include "dbf/table_set_commit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <unordered_map>

namespace tavrin {

namespace {

// One course of a class's plan that has periods. The plan's course pairs are walked by position: pair i
// (from 1) is the period field at index 2i, named by the course code, and the teacher field after it.
struct PlannedCourse {
    std::string code; // upper case, as a field walked by position is named: "K01"
    int periods = 0;
    std::string teacher; // as stored
};

struct PlannedClass {
    std::string code; // as stored
    std::string name;
    int weeklyTotal = 0;
    std::vector<PlannedCourse> courses; // in code order, periods above 0 only
};

// One record of the teaching-load list.
struct Lesson {
    std::string classCode;
    std::string course; // the course name from the catalogue
    int periods = 0;
    std::string teacher;
    int weeklyTotal = 0;
};

struct Slot {
    std::string classCode;
    std::string key;
    double random = 0;
};

std::vector<PlannedClass> readPlan(const Table& plan) {
    const int codeField = plan.fieldIndex(fields::ClassCode);
    const int nameField = plan.fieldIndex(fields::ClassName);
    const int totalField = plan.fieldIndex(fields::WeeklyTotal);
    const int pairs = (static_cast<int>(plan.fields().size()) - 3) / 2;
    std::vector<std::string> codes;
    for (int pair = 1; pair <= pairs; ++pair)
        codes.push_back(asciiUpper(trimRight(plan.fields()[static_cast<std::size_t>(2 * pair)].name)));

    std::vector<PlannedClass> classes;
    for (int number = 1; number <= plan.recordCount(); ++number) {
        const Record record = plan.record(number);
        PlannedClass planned{record.text(codeField), record.text(nameField), record.integer(totalField), {}};
        for (int pair = 1; pair <= pairs; ++pair) {
            const int periods = record.integer(2 * pair);
            if (periods > 0)
                planned.courses.push_back(
                    {codes[static_cast<std::size_t>(pair - 1)], periods, plan.text(number, 2 * pair + 1)});
        }
        classes.push_back(std::move(planned));
    }
    return classes;
}

// Course names by upper-case code; the first catalogue record of a code gives its name.
std::map<std::string, std::string, std::less<>> readCourseNames(const Table& catalogue) {
    const int nameField = catalogue.fieldIndex(fields::CourseName);
    const int codeField = catalogue.fieldIndex(fields::CourseCode);
    std::map<std::string, std::string, std::less<>> names;
    for (int number = 1; number <= catalogue.recordCount(); ++number)
        names.try_emplace(asciiUpper(trimRight(catalogue.text(number, codeField))),
                          catalogue.text(number, nameField));
    return names;
}

PlanClass namedClass(const PlannedClass& planned) {
    return {std::string(trimRight(planned.code)), std::string(trimRight(planned.name))};
}

std::vector<PlanClass> classesAboveWeek(const std::vector<PlannedClass>& plan) {
    std::vector<PlanClass> found;
    for (const PlannedClass& planned : plan)
        if (planned.weeklyTotal > SlotsPerWeek)
            found.push_back(namedClass(planned));
    return found;
}

// A class with fewer slots than planned periods can never be filled: every generation would fail.
std::vector<PlanClass> classesBelowPeriods(const std::vector<PlannedClass>& plan) {
    std::vector<PlanClass> found;
    for (const PlannedClass& planned : plan) {
        long long periods = 0;
        for (const PlannedCourse& course : planned.courses)
            periods += course.periods;
        if (planned.weeklyTotal < periods)
            found.push_back(namedClass(planned));
    }
    return found;
}

std::string courseName(const std::map<std::string, std::string, std::less<>>& names,
                       const std::string& code) {
    const auto found = names.find(code);
    return found == names.end() ? std::string() : found->second;
}

std::vector<NamelessCourse> namelessCourses(const std::vector<PlannedClass>& plan,
                                            const std::map<std::string, std::string, std::less<>>& names) {
    std::vector<NamelessCourse> found;
    for (const PlannedClass& planned : plan)
        for (const PlannedCourse& course : planned.courses)
            // What a cell shows of the name is what counts: a name that starts with four blanks would give
            // lessons with a blank course, which look like blocks and are released as free slots.
            if (isBlank(fitToWidth(courseName(names, course.code), CourseInCellWidth)))
                found.push_back({namedClass(planned), course.code});
    return found;
}

// The lessons of the plan, class by class in plan order and course by course in code order.
std::vector<Lesson> planLessons(const std::vector<PlannedClass>& plan,
                                const std::map<std::string, std::string, std::less<>>& names) {
    std::vector<Lesson> lessons;
    for (const PlannedClass& planned : plan)
        for (const PlannedCourse& course : planned.courses)
            lessons.push_back({planned.code, courseName(names, course.code), course.periods, course.teacher,
                               planned.weeklyTotal});
    return lessons;
}

// The teachers in the order of their first lesson, each with its lessons in plan order; names are equal
// when they agree without trailing blanks, so the lessons without a teacher form one teacher of their own.
struct TeacherLessons {
    std::vector<const Lesson*> lessons;
    bool singleClass = true;
};

std::vector<TeacherLessons> lessonsByTeacher(const std::vector<Lesson>& lessons) {
    std::vector<TeacherLessons> teachers;
    std::unordered_map<std::string_view, std::size_t> indexOfName;
    for (const Lesson& lesson : lessons) {
        const auto [found, added] = indexOfName.try_emplace(trimRight(lesson.teacher), teachers.size());
        if (added)
            teachers.emplace_back();
        TeacherLessons& teacher = teachers[found->second];
        if (!teacher.lessons.empty() && !textEqual(teacher.lessons.front()->classCode, lesson.classCode))
            teacher.singleClass = false;
        teacher.lessons.push_back(&lesson);
    }
    return teachers;
}

std::vector<const Lesson*> lessonsOfGroup(const std::vector<TeacherLessons>& teachers, bool singleClass) {
    std::vector<const Lesson*> group;
    for (const TeacherLessons& teacher : teachers)
        if (teacher.singleClass == singleClass)
            group.insert(group.end(), teacher.lessons.begin(), teacher.lessons.end());
    return group;
}

// A record for Table::appendRows(): every field blank until set by position.
std::vector<std::string> blankRow(const Table& table) {
    return std::vector<std::string>(table.fields().size());
}

void appendLessons(Table& table, const std::vector<const Lesson*>& lessons) {
    const auto at = [&table](std::string_view field) {
        return static_cast<std::size_t>(table.fieldIndex(field));
    };
    const std::size_t classField = at(fields::LoadClassCode);
    const std::size_t courseField = at(fields::Course);
    const std::size_t periodsField = at(fields::Periods);
    const std::size_t teacherField = at(fields::TeacherName);
    const std::size_t totalField = at(fields::ClassTotal);
    std::vector<std::vector<std::string>> rows;
    rows.reserve(lessons.size());
    for (const Lesson* lesson : lessons) {
        std::vector<std::string> row = blankRow(table);
        row[classField] = lesson->classCode;
        row[courseField] = lesson->course;
        row[periodsField] = std::to_string(lesson->periods);
        row[teacherField] = lesson->teacher;
        row[totalField] = std::to_string(lesson->weeklyTotal);
        rows.push_back(std::move(row));
    }
    table.appendRows(rows);
}

// Teachers who teach in several classes come first, so that the placement takes them while the classes
// still have most of their slots free; pckb4_2 and pckb4_1 keep the two groups.
void writeLoadList(TableSetCommit& commit, const std::vector<Lesson>& lessons) {
    const std::vector<TeacherLessons> teachers = lessonsByTeacher(lessons);
    const std::vector<const Lesson*> severalClasses = lessonsOfGroup(teachers, false);
    const std::vector<const Lesson*> oneClass = lessonsOfGroup(teachers, true);

    Table& load = commit.stage(tables::LoadList);
    appendLessons(commit.stage(tables::SingleClassLoads), oneClass);
    appendLessons(commit.stage(tables::SeveralClassLoads), severalClasses);
    appendLessons(load, severalClasses);
    appendLessons(load, oneClass);
}

// One free slot per weekly period of each class, by class code and, within a class, in the order of a
// random number drawn for each slot: the placement fills a class's slots in this order.
void writeSlotTable(TableSetCommit& commit, const std::vector<PlannedClass>& plan, RandomSource& random) {
    Table& slotTable = commit.stage(tables::SlotTable);
    const auto at = [&slotTable](std::string_view field) {
        return static_cast<std::size_t>(slotTable.fieldIndex(field));
    };
    const std::size_t classField = at(fields::SlotClassCode);
    const std::size_t keyField = at(fields::SlotKey);
    const std::size_t randomField = at(fields::SlotRandom);
    const FieldDef& classDef = slotTable.fields()[classField];
    // The random numbers are ordered as the field keeps them: cut to its decimals, so that they stay below 1.
    const int decimals = slotTable.fields()[randomField].decimals;
    const double scale = std::pow(10.0, decimals);

    std::vector<Slot> ordered;
    for (const PlannedClass& planned : plan)
        for (int slot = 1; slot <= planned.weeklyTotal; ++slot)
            ordered.push_back({fitToWidth(planned.code, static_cast<std::size_t>(classDef.width)),
                               slotKey(planned.code, slot), 0});
    for (Slot& slot : ordered)
        slot.random = std::floor(random.next() * scale) / scale;
    std::stable_sort(ordered.begin(), ordered.end(), [](const Slot& a, const Slot& b) {
        if (a.classCode != b.classCode)
            return a.classCode < b.classCode;
        return a.random < b.random;
    });

    std::vector<std::vector<std::string>> rows;
    rows.reserve(ordered.size());
    char digits[32];
    for (const Slot& slot : ordered) {
        std::vector<std::string> row = blankRow(slotTable);
        row[classField] = slot.classCode;
        row[keyField] = slot.key;
        // As printf's "%.*f", without its cost over the thousands of slots.
        const auto written = std::to_chars(digits, digits + sizeof digits, slot.random, std::chars_format::fixed,
                                           decimals);
        row[randomField].assign(digits, written.ptr);
        rows.push_back(std::move(row));
    }
    slotTable.appendRows(rows);
}

InitialisationOutcome finished(ProgramFolder& folder, InitialisationOutcome outcome) {
    folder.closeAll();
    return outcome;
}

} // namespace

InitialisationOutcome initialiseTimetable(ProgramFolder& folder, RandomSource& random,
                                          const ClearKeptFixedLessonsQuestion& clearKeptFixedLessons) {
    using Kind = InitialisationOutcome::Kind;
    const std::vector<PlannedClass> plan = readPlan(folder.table(tables::PeriodPlan));
    if (plan.empty())
        return finished(folder, {Kind::NoPlan, {}, {}});

    // A class above a week's slots or below its own periods, or a course without a name (its lessons would
    // have no course and vanish like blocks), cannot be placed: refuse before anything is changed.
    if (std::vector<PlanClass> above = classesAboveWeek(plan); !above.empty())
        return finished(folder, {Kind::WeeklyTotalAboveWeek, std::move(above), {}});
    if (std::vector<PlanClass> below = classesBelowPeriods(plan); !below.empty())
        return finished(folder, {Kind::WeeklyTotalBelowPeriods, {}, {}, std::move(below)});
    const auto names = readCourseNames(folder.table(tables::CourseCatalogue));
    if (std::vector<NamelessCourse> nameless = namelessCourses(plan, names); !nameless.empty())
        return finished(folder, {Kind::CourseWithoutName, {}, std::move(nameless)});

    // Every table is written once, whole, and they are put in place together: a crash leaves the folder as
    // it was or initialised, never an empty table to be filled. So the question comes first.
    const std::vector<Lesson> lessons = planLessons(plan, names);
    const bool clearKept =
        folder.table(tables::KeptFixedLessons).recordCount() > 0 && clearKeptFixedLessons();
    TableSetCommit commit(folder);
    writeLoadList(commit, lessons);
    writeSlotTable(commit, plan, random);
    commit.stage(tables::ClassTimetables);
    commit.stage(tables::TeacherTimetables);
    if (clearKept)
        commit.stage(tables::KeptFixedLessons);
    commit.commit();
    return finished(folder, {lessons.empty() ? Kind::NoPlan : Kind::Done, {}, {}});
}

} // namespace tavrin
