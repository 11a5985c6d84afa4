// Measures how often one initialisation and one generation run give a whole timetable, and how long they
// take, on synthetic schools of 10 to 400 classes in which every class has exactly as many slots as
// lessons (35, a five-day week): normal and heavy teacher loads, each without and with pinned lessons, over
// 50 schools each (each seed makes its own school and its own random slot order), and, to time a run that
// fails, heavy schools that no placement can fill although no count shows it: with a corner of four small
// classes, or with one slot of a class closed to all its teachers by their pins. For every school it tells
// whether the single pass alone placed everything, whether the run did (the pass and, where the pass
// stopped, the completion), the time of the pass and the completion in memory (placed a second time, apart
// from the run), and the time of initialisation plus generation with every table read and written. Exit code
// 0 when every school whose loads fit got its timetable and every unplaceable one failed.
//
// With --improve the same schools (10 of each line unless --seeds says otherwise) are improved after their
// generation, and each line tells, before and after, the avoidable same-day repeats and the lessons over
// ⌈k/d⌉ per class, the most lessons of one course on one day, the gaps per teacher, on how many schools
// every course meets its aim wherever its pins allow, and the time of the improvement as the program runs
// it (tables read and written). Exit code 0 when every school met the aim wherever its pins allow.
//
// With --folder DIR it initialises (clearing kept fixed lessons, or keeping them with --keep-fixed) and
// generates once in that program folder, and improves with --improve, timing each step as the program runs
// it and printing the figures of the timetable before and after the improvement; the tables stay there.
// --make-school CLASSES DIR [heavy] writes the plan of a synthetic school of that many classes into the
// program folder DIR, made if missing. --seeds N changes the number of schools.
#include "construction/fixed_lessons.h"
#include "construction/generation.h"
#include "construction/initialisation.h"
#include "construction/kept_lessons_merge.h"
#include "construction/placement.h"
#include "construction/placement_completion.h"
#include "construction/random_source.h"
#include "construction/timetable_improvement.h"

#include "data/catalogue.h"
#include "data/program_folder.h"
#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/failure.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace tavrin;
using Clock = std::chrono::steady_clock;

constexpr int WeeklyTotal = 35;
constexpr int MaxClasses = 400;

struct Course {
    const char* code;
    int periods;
    int fewestClasses; // a teacher of the course teaches this many classes or up to
    int mostClasses;
    const char* teacherOf = nullptr; // the course is given by the teacher of that course in the class
};

// Normal loads: 语文 teachers in one class, 数学 and 外语 in two, the sciences in three to five, 政治 in six,
// the arts in eight to twelve.
const std::vector<Course> NormalCourses = {
    {"k02", 6, 1, 1}, {"k03", 6, 2, 2}, {"k04", 5, 2, 2},   {"k05", 3, 3, 3},
    {"k06", 2, 4, 4}, {"k07", 2, 5, 5}, {"k08", 2, 5, 5},   {"k09", 2, 5, 5},
    {"k01", 2, 6, 6}, {"k10", 3, 8, 8}, {"k11", 1, 12, 12}, {"k12", 1, 12, 12},
};

// Heavy loads: main-course teachers in two or three classes (语文 with the class meeting up to 30 periods a
// week), the sciences in three to six classes, the arts in six to twelve.
const std::vector<Course> HeavyCourses = {
    {"k02", 9, 2, 3}, {"k39", 1, 0, 0, "k02"}, {"k03", 7, 2, 3},  {"k04", 5, 2, 3},
    {"k05", 3, 3, 6}, {"k06", 2, 3, 6},        {"k07", 2, 3, 6},  {"k08", 1, 3, 6},
    {"k09", 1, 3, 6}, {"k10", 2, 6, 12},       {"k11", 1, 6, 12}, {"k12", 1, 6, 12},
};

enum class Load { Normal, Heavy };

constexpr int ClassesPerGrade = 50;

// The teacher of each course in each class: within a grade, the classes are shuffled for each course and
// dealt out in groups of a random size within the course's range. Names of up to 8 bytes: "T" + course
// code + group number, for example T03017.
std::vector<std::vector<std::string>> teachersOfSchool(const std::vector<Course>& courses, int classCount,
                                                       std::mt19937& random) {
    std::vector<std::vector<std::string>> teachers(courses.size(), std::vector<std::string>(classCount));
    for (std::size_t index = 0; index < courses.size(); ++index) {
        const Course& course = courses[index];
        if (course.teacherOf)
            continue;
        int group = 0;
        for (int gradeStart = 0; gradeStart < classCount; gradeStart += ClassesPerGrade) {
            std::vector<int> grade;
            for (int classIndex = gradeStart; classIndex < std::min(classCount, gradeStart + ClassesPerGrade);
                 ++classIndex)
                grade.push_back(classIndex);
            std::shuffle(grade.begin(), grade.end(), random);
            for (std::size_t first = 0; first < grade.size(); ++group) {
                const auto size = static_cast<std::size_t>(
                    std::uniform_int_distribution<int>(course.fewestClasses, course.mostClasses)(random));
                for (std::size_t member = first; member < std::min(grade.size(), first + size); ++member)
                    teachers[index][static_cast<std::size_t>(grade[member])] =
                        "T" + std::string(course.code).substr(1) + std::to_string(group);
                first += size;
            }
        }
    }
    for (std::size_t index = 0; index < courses.size(); ++index)
        if (courses[index].teacherOf)
            for (std::size_t other = 0; other < courses.size(); ++other)
                if (std::strcmp(courses[other].code, courses[index].teacherOf) == 0)
                    teachers[index] = teachers[other];
    return teachers;
}

struct PlannedCourse {
    const char* code;
    int periods;
    std::string teacher;
};

// The rows of one class for the class plan pcjh and the period plan pckb1: classCode is the 3-byte code
// within the junior middle school stage (grade digit and two-digit class number).
void addClass(const Table& classes, const Table& plan, const std::string& classCode, int weeklyTotal,
              const std::vector<PlannedCourse>& courses, std::vector<std::vector<std::string>>& classRows,
              std::vector<std::vector<std::string>>& planRows) {
    const std::string stage = gbk("初中");
    const std::string code = fullClassCode(stage, classCode);
    const std::string name = className(stage, classCode);
    std::vector<std::string> classRow(classes.fields().size());
    classRow[static_cast<std::size_t>(classes.fieldIndex(fields::Stage))] = stage;
    classRow[static_cast<std::size_t>(classes.fieldIndex(fields::ClassCodeInStage))] = classCode;
    classRow[static_cast<std::size_t>(classes.fieldIndex(fields::ClassCode))] = code;
    classRow[static_cast<std::size_t>(classes.fieldIndex(fields::ClassName))] = name;
    classRows.push_back(std::move(classRow));

    std::vector<std::string> planRow(plan.fields().size());
    planRow[static_cast<std::size_t>(plan.fieldIndex(fields::ClassCode))] = code;
    planRow[static_cast<std::size_t>(plan.fieldIndex(fields::ClassName))] = name;
    planRow[static_cast<std::size_t>(plan.fieldIndex(fields::WeeklyTotal))] = std::to_string(weeklyTotal);
    for (const PlannedCourse& course : courses) {
        planRow[static_cast<std::size_t>(plan.fieldIndex(course.code))] = std::to_string(course.periods);
        planRow[static_cast<std::size_t>(plan.fieldIndex(courseTeacherField(course.code)))] = course.teacher;
    }
    planRows.push_back(std::move(planRow));
}

// Four classes of grade 9 that no placement can fill, though no count shows it: 2901 has one lesson of
// each of U1, U2 and U3 in its three slots, and each of them has a pinned lesson (see pinCorner()) in slot
// 3 of a class of its own, so that the three of them share two slots in 2901.
const std::vector<std::pair<std::string, std::vector<PlannedCourse>>> UnplaceableCorner = {
    {"901", {{"k02", 1, "U1"}, {"k03", 1, "U2"}, {"k04", 1, "U3"}}},
    {"902", {{"k10", 1, "U1"}}},
    {"903", {{"k10", 1, "U2"}}},
    {"904", {{"k10", 1, "U3"}}},
};
constexpr int CornerWeeklyTotal = 3;

const std::vector<Course>& coursesOf(Load load) {
    return load == Load::Heavy ? HeavyCourses : NormalCourses;
}

// The teachers of the school that the seed makes: by course, then class.
std::vector<std::vector<std::string>> teachersOfSchool(int classCount, Load load, unsigned seed) {
    std::mt19937 random(seed);
    return teachersOfSchool(coursesOf(load), classCount, random);
}

// Grades of up to 50 classes: 2101 ... 2150, 2201 ...
std::string classCodeOf(int index) {
    return std::to_string(index / ClassesPerGrade + 1) + twoDigits(index % ClassesPerGrade + 1);
}

void writeSchool(ProgramFolder& folder, int classCount, Load load, unsigned seed, bool unplaceableCorner) {
    const std::vector<Course>& courses = coursesOf(load);
    const std::vector<std::vector<std::string>> teachers = teachersOfSchool(classCount, load, seed);
    Table& classes = folder.table(tables::ClassPlan);
    Table& plan = folder.table(tables::PeriodPlan);
    classes.empty();
    plan.empty();
    std::vector<std::vector<std::string>> classRows;
    std::vector<std::vector<std::string>> planRows;
    for (int index = 0; index < classCount; ++index) {
        std::vector<PlannedCourse> planned;
        for (std::size_t course = 0; course < courses.size(); ++course)
            planned.push_back({courses[course].code, courses[course].periods,
                               teachers[course][static_cast<std::size_t>(index)]});
        addClass(classes, plan, classCodeOf(index), WeeklyTotal, planned, classRows, planRows);
    }
    if (unplaceableCorner)
        for (const auto& [code, planned] : UnplaceableCorner)
            addClass(classes, plan, code, CornerWeeklyTotal, planned, classRows, planRows);
    classes.appendRows(classRows);
    plan.appendRows(planRows);
    folder.closeAll();
}

void pinCorner(ProgramFolder& folder) {
    FixedLessonCells cells;
    cells[2] = gbk("体育");
    for (const char* code : {"2902", "2903", "2904"})
        pinFixedLessons(folder, {FixedLessonRange::Kind::Class, {code, {}}}, cells);
    folder.closeAll();
}

// Pins for the whole school, as an office pins a course into one slot of every class: 语文, 数学 and 体育
// each into a slot of its own. A teacher of several classes gets the pin in the first of them only; in the
// others that slot is then closed to the teacher.
void pinLessons(ProgramFolder& folder, unsigned seed) {
    std::mt19937 random(seed * 7919u + 17u);
    std::vector<int> order(WeeklyTotal);
    for (int slot = 0; slot < WeeklyTotal; ++slot)
        order[static_cast<std::size_t>(slot)] = slot + 1;
    std::shuffle(order.begin(), order.end(), random);
    FixedLessonCells cells;
    cells[static_cast<std::size_t>(order[0] - 1)] = gbk("语文");
    cells[static_cast<std::size_t>(order[1] - 1)] = gbk("数学");
    cells[static_cast<std::size_t>(order[2] - 1)] = gbk("体育");
    pinFixedLessons(folder, FixedLessonRange{}, cells);
    folder.closeAll();
}

// Closes the last slot of one class to every teacher of the class, though no count shows it: each of them
// gets a lesson of the course pinned into that slot in another class of the teacher, a class of its own
// for each, so that nobody is left to teach the first class then. The class is the first one whose
// teachers all teach another class. Returns whether such a class was found.
bool pinClosedSlot(ProgramFolder& folder, int classCount, Load load, unsigned seed) {
    const std::vector<Course>& courses = coursesOf(load);
    const std::vector<std::vector<std::string>> teachers = teachersOfSchool(classCount, load, seed);
    for (int closed = 0; closed < classCount; ++closed) {
        std::vector<std::pair<int, std::size_t>> pins; // class and course
        std::vector<bool> taken(static_cast<std::size_t>(classCount), false);
        taken[static_cast<std::size_t>(closed)] = true;
        for (std::size_t course = 0; course < courses.size(); ++course) {
            if (courses[course].teacherOf) // taught by the teacher of another course, pinned with that one
                continue;
            const std::vector<std::string>& teacherOfClass = teachers[course];
            for (int other = 0; other < classCount; ++other)
                if (!taken[static_cast<std::size_t>(other)] &&
                    teacherOfClass[static_cast<std::size_t>(other)] ==
                        teacherOfClass[static_cast<std::size_t>(closed)]) {
                    taken[static_cast<std::size_t>(other)] = true;
                    pins.push_back({other, course});
                    break;
                }
        }
        if (pins.size() != static_cast<std::size_t>(std::count_if(
                               courses.begin(), courses.end(), [](const Course& c) { return !c.teacherOf; })))
            continue;
        const std::string stage = gbk("初中");
        for (const auto& [other, course] : pins) {
            FixedLessonCells cells;
            cells[WeeklyTotal - 1] =
                gbk(initialCourseNames()[static_cast<std::size_t>(std::atoi(courses[course].code + 1) - 1)]);
            pinFixedLessons(folder,
                            {FixedLessonRange::Kind::Class, {fullClassCode(stage, classCodeOf(other)), {}}},
                            cells);
        }
        folder.closeAll();
        return true;
    }
    return false;
}

long peakMemoryKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Try {
    bool passPlaced = false;
    bool generated = false;
    bool provedImpossible = false;
    double placement = 0;      // the pass and the completion in memory, without reading or writing tables
    double initialisation = 0; // each step as the program runs it, tables read and written
    double generation = 0;
    double improvement = 0;
    std::size_t keptNotMerged = 0;
    bool improved = false; // the improvement ran
    ImprovementReport improvementReport;
};

// Whether the single pass alone places the load, and the time of the pass and of the completion where the
// pass stops, both on the tables in memory (nothing is written). The program never does this: it is timed
// apart from the steps the program takes.
void placeInMemory(ProgramFolder& folder, Try& one) {
    SlotTable slotTable = SlotTable::read(folder.table(tables::SlotTable));
    LoadList load = LoadList::read(folder.table(tables::LoadList));
    mergeKeptLessons(SlotTable::read(folder.table(tables::KeptFixedLessons)), slotTable, load);
    folder.closeAll();
    const Clock::time_point start = Clock::now();
    PlacementResult pass = placeLessons(slotTable, load);
    one.passPlaced = pass.placed;
    if (!pass.placed)
        completePlacement(slotTable, load, pass);
    one.placement = millisecondsSince(start);
}

// What is pinned between initialisation and generation (not timed).
enum class Pins { None, WholeSchool, UnplaceableCorner, ClosedSlot };

// How the initialisation answers its question whether to clear the kept fixed lessons.
enum class KeptLessons { Clear, Keep };

// The steps of one try besides initialisation and generation.
struct Steps {
    KeptLessons kept = KeptLessons::Clear;
    bool placeInMemory = false; // the pass and the completion once more in memory, to tell the pass alone
    bool improve = false;       // the improvement after a successful generation
};

// One initialisation, one generation run and, when asked, the improvement, each starting with every table
// closed as the menu does.
Try initialiseAndGenerate(ProgramFolder& folder, RandomSource& random, const std::function<void()>& pinStep,
                          const Steps& steps) {
    Try one;
    Clock::time_point start = Clock::now();
    folder.closeAll();
    const bool initialised = initialiseTimetable(folder, random, [&steps] {
                                 return steps.kept == KeptLessons::Clear;
                             }).kind == InitialisationOutcome::Kind::Done;
    folder.closeAll();
    one.initialisation = millisecondsSince(start);
    if (!initialised)
        return one;
    if (pinStep)
        pinStep();
    if (steps.placeInMemory)
        placeInMemory(folder, one);
    start = Clock::now();
    GenerationReport report;
    one.generated =
        generationRefusal(folder) == GenerationRefusal::None && generateTimetables(folder, &report);
    folder.closeAll();
    one.generation = millisecondsSince(start);
    one.provedImpossible = report.diagnosis.provesImpossible();
    one.keptNotMerged = report.keptNotMerged.size();
    if (steps.improve && one.generated) {
        start = Clock::now();
        one.improvementReport = improveTimetable(folder);
        folder.closeAll();
        one.improvement = millisecondsSince(start);
        one.improved = true;
    }
    return one;
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double maximum(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

double mean(const std::vector<double>& values) {
    double sum = 0;
    for (double value : values)
        sum += value;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

std::string cell(const std::vector<double>& values) {
    if (values.empty())
        return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%.1f / %.1f", median(values), maximum(values));
    return text;
}

const char* pinsName(Pins pins) {
    return pins == Pins::None                ? "no"
           : pins == Pins::WholeSchool       ? "yes"
           : pins == Pins::UnplaceableCorner ? "unplaceable corner"
                                             : "closed slot";
}

// The figures of the improvement over the schools of one line: per class, per teacher, the most of a course
// on a day, before and after.
struct ImprovementLine {
    std::vector<double> repeatsBefore, repeatsAfter, overBefore, overAfter, gapsBefore, gapsAfter;
    double mostBefore = 0, mostAfter = 0;
    int spreadWherePinsAllow = 0; // schools whose every course meets its aim unless its class's pins forbid
    int schools = 0;
    std::vector<double> milliseconds;

    void add(const ImprovementReport& report, int classCount, double time) {
        const double classes = classCount;
        const double teachers = std::max(1, report.before.teachers);
        repeatsBefore.push_back(report.before.missingDays / classes);
        repeatsAfter.push_back(report.after.missingDays / classes);
        overBefore.push_back(report.before.overDaily / classes);
        overAfter.push_back(report.after.overDaily / classes);
        gapsBefore.push_back(report.before.gaps / teachers);
        gapsAfter.push_back(report.after.gaps / teachers);
        mostBefore = std::max<double>(mostBefore, report.before.mostOfOneCourse);
        mostAfter = std::max<double>(mostAfter, report.after.mostOfOneCourse);
        spreadWherePinsAllow +=
            std::all_of(report.unspread.begin(), report.unspread.end(),
                        [](const UnspreadCourse& course) { return course.heldByFixedLessonsOrWeek; })
                ? 1
                : 0;
        ++schools;
        milliseconds.push_back(time);
    }
};

// One line of the table: a school size, a kind of load, with or without pins, over `seeds` schools.
bool measure(int classCount, Load load, Pins pins, int seeds, bool improve) {
    QTemporaryDir dir;
    ProgramFolder folder(dir.path());
    folder.createMissingPermanentTables();
    int passPlaced = 0, generated = 0, fitting = 0, unplaceable = 0;
    std::vector<double> placement, passTimes, completionTimes;
    ImprovementLine improved;
    for (int seed = 1; seed <= seeds; ++seed) {
        const unsigned schoolSeed = static_cast<unsigned>(classCount * 1000 + seed);
        writeSchool(folder, classCount, load, schoolSeed, pins == Pins::UnplaceableCorner);
        RandomSource random(schoolSeed);
        bool closedSlotFound = true;
        const std::function<void()> pinStep = [&] {
            if (pins == Pins::WholeSchool)
                pinLessons(folder, schoolSeed);
            if (pins == Pins::UnplaceableCorner)
                pinCorner(folder);
            if (pins == Pins::ClosedSlot)
                closedSlotFound = pinClosedSlot(folder, classCount, load, schoolSeed);
        };
        const Try one =
            initialiseAndGenerate(folder, random, pinStep, {KeptLessons::Clear, !improve, improve});
        if (improve) {
            if (one.improved)
                improved.add(one.improvementReport, classCount, one.improvement);
            continue;
        }
        unplaceable += closedSlotFound ? 0 : 1;
        passPlaced += one.passPlaced ? 1 : 0;
        generated += one.generated ? 1 : 0;
        fitting += one.provedImpossible ? 0 : 1;
        placement.push_back(one.placement);
        (one.passPlaced ? passTimes : completionTimes).push_back(one.initialisation + one.generation);
    }
    if (improve) {
        std::printf(
            "| %d | %s | %s | %d | %.2f → %.2f | %.2f → %.2f | %.0f → %.0f | %.2f → %.2f | %d | %s |\n",
            classCount, load == Load::Heavy ? "heavy" : "normal", pinsName(pins), improved.schools,
            mean(improved.repeatsBefore), mean(improved.repeatsAfter), mean(improved.overBefore),
            mean(improved.overAfter), improved.mostBefore, improved.mostAfter, mean(improved.gapsBefore),
            mean(improved.gapsAfter), improved.spreadWherePinsAllow, cell(improved.milliseconds).c_str());
        std::fflush(stdout);
        return improved.schools == seeds && improved.spreadWherePinsAllow == seeds;
    }
    std::printf("| %d | %s | %s | %d | %.0f %% | %.0f %% | %d | %s | %s | %s |\n", classCount,
                load == Load::Heavy ? "heavy" : "normal", pinsName(pins), seeds, 100.0 * passPlaced / seeds,
                100.0 * generated / seeds, fitting, cell(placement).c_str(), cell(passTimes).c_str(),
                cell(completionTimes).c_str());
    std::fflush(stdout);
    const bool unplaceableOnly = pins == Pins::UnplaceableCorner || pins == Pins::ClosedSlot;
    if (unplaceable > 0)
        std::printf("(%d of these schools had no class whose slot could be closed)\n", unplaceable);
    return unplaceableOnly ? generated == 0 && unplaceable == 0 : generated == fitting;
}

// Every school whose loads fit gets its timetable, and the unplaceable ones fail: exit code 0. With the
// improvement: every school is improved and meets the spread aim wherever its pins allow.
int benchmarkSchools(int seeds, bool improve) {
    if (improve) {
        std::printf(
            "| classes | loads | pins | schools | avoidable repeats per class | lessons over ⌈k/d⌉ per "
            "class | most of a course on a day | gaps per teacher | spread met where pins allow | "
            "improvement ms |\n");
        std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    } else {
        std::printf("| classes | loads | pins | schools | pass alone | with completion | loads fit | "
                    "placement ms in memory | run ms, pass placed all | run ms, completion ran |\n");
        std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    }
    bool asExpected = true;
    for (Load load : {Load::Normal, Load::Heavy})
        for (Pins pins : {Pins::None, Pins::WholeSchool})
            for (int classCount : {10, 30, 60, 100, 200, 400})
                asExpected = measure(classCount, load, pins, seeds, improve) && asExpected;
    if (!improve)
        for (Pins pins : {Pins::UnplaceableCorner, Pins::ClosedSlot})
            for (int classCount : {100, 400})
                asExpected = measure(classCount, Load::Heavy, pins, seeds, false) && asExpected;
    std::printf("times: median / max; peak memory (ru_maxrss): %ld KB\n", peakMemoryKilobytes());
    return asExpected ? 0 : 1;
}

void printFigures(const char* when, const TimetableFigures& figures) {
    std::printf("%s: avoidable same-day repeats %d, lessons over ⌈k/d⌉ %d, most of one course on one day %d, "
                "teacher gaps %d (%.2f per teacher of %d)\n",
                when, figures.missingDays, figures.overDaily, figures.mostOfOneCourse, figures.gaps,
                figures.teachers > 0 ? static_cast<double>(figures.gaps) / figures.teachers : 0.0,
                figures.teachers);
}

int runInFolder(ProgramFolder& folder, KeptLessons kept, bool improve) {
    RandomSource random = RandomSource::fromSystem();
    const Try one = initialiseAndGenerate(folder, random, nullptr, {kept, false, improve});
    std::printf("initialisation %.2f ms, generation %.2f ms: %s\n", one.initialisation, one.generation,
                one.generated ? "every lesson placed" : "no timetable built");
    if (one.keptNotMerged > 0)
        std::printf("%zu kept fixed lessons could not be put back; their periods were placed with the rest\n",
                    one.keptNotMerged);
    if (one.improved) {
        std::printf("improvement %.2f ms: %s\n", one.improvement,
                    one.improvementReport.changed ? "the timetable was changed" : "nothing changed");
        printFigures("before", one.improvementReport.before);
        printFigures("after", one.improvementReport.after);
        std::size_t heldBack = 0;
        for (const UnspreadCourse& course : one.improvementReport.unspread)
            heldBack += course.heldByFixedLessonsOrWeek ? 1 : 0;
        if (!one.improvementReport.unspread.empty())
            std::printf(
                "%zu courses still off their days, %zu of them held there by fixed lessons or the week\n",
                one.improvementReport.unspread.size(), heldBack);
    }
    std::printf("peak memory (ru_maxrss): %ld KB\n", peakMemoryKilobytes());
    return one.generated ? 0 : 1;
}

int makeSchool(ProgramFolder& folder, const char* classes, Load load) {
    const int classCount = std::atoi(classes);
    if (classCount < 1 || classCount > MaxClasses) {
        std::fprintf(stderr, "a school of 1 to %d classes\n", MaxClasses);
        return 2;
    }
    writeSchool(folder, classCount, load, static_cast<unsigned>(classCount), false);
    std::printf("%d classes written\n", classCount);
    return 0;
}

// The program folder named on the command line, with every permanent table it lacks; nullptr when the
// folder does not exist (and may not be made).
std::unique_ptr<ProgramFolder> programFolder(const char* dir, bool makeIfMissing) {
    const QString path = QString::fromLocal8Bit(dir);
    if (makeIfMissing && !QDir().mkpath(path)) {
        std::fprintf(stderr, "cannot make the folder: %s\n", dir);
        return nullptr;
    }
    if (!QDir(path).exists()) {
        std::fprintf(stderr, "no such folder: %s\n", dir);
        return nullptr;
    }
    auto folder = std::make_unique<ProgramFolder>(path);
    folder->createMissingPermanentTables();
    return folder;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto improveFlag = std::find(arguments.begin(), arguments.end(), "--improve");
    const bool improve = improveFlag != arguments.end();
    if (improve)
        arguments.erase(improveFlag);
    const std::size_t count = arguments.size();
    try {
        if (count == 0)
            return benchmarkSchools(improve ? 10 : 50, improve);
        if (count == 2 && arguments[0] == "--seeds" && std::atoi(arguments[1].c_str()) > 0)
            return benchmarkSchools(std::atoi(arguments[1].c_str()), improve);
        const bool keepFixed = count == 3 && arguments[2] == "--keep-fixed";
        if ((count == 2 || keepFixed) && arguments[0] == "--folder") {
            const auto folder = programFolder(arguments[1].c_str(), false);
            return folder ? runInFolder(*folder, keepFixed ? KeptLessons::Keep : KeptLessons::Clear, improve)
                          : 2;
        }
        if (!improve && (count == 3 || (count == 4 && arguments[3] == "heavy")) &&
            arguments[0] == "--make-school") {
            const auto folder = programFolder(arguments[2].c_str(), true);
            return folder ? makeSchool(*folder, arguments[1].c_str(), count == 4 ? Load::Heavy : Load::Normal)
                          : 2;
        }
    } catch (const Failure& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    std::fprintf(stderr,
                 "usage: %s [--seeds N] [--improve] | --folder DIR [--keep-fixed] [--improve] | "
                 "--make-school CLASSES DIR [heavy]\n",
                 argv[0]);
    return 2;
}
