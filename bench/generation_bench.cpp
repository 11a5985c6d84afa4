// Times initialisation and a whole generation run (merge, placement, class and teacher timetables, every
// table file written) on synthetic schools of 10, 30, 60 and 100 classes, as medians over repeated runs,
// and reports the peak memory of the process. With --folder DIR it initialises (clearing kept fixed
// lessons, or keeping them with --keep-fixed) and generates once in that program folder and leaves the
// tables there; --make-school CLASSES DIR writes the plan of a synthetic school of that many classes into
// the program folder DIR, made if missing.
#include "construction/generation.h"
#include "construction/initialisation.h"
#include "construction/random_source.h"

#include "data/gbk_text.h"
#include "data/program_folder.h"
#include "data/table.h"
#include "data/week_grid.h"

#include "data/failure.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tavrin;
using Clock = std::chrono::steady_clock;

constexpr std::uint64_t Seed = 20031;
constexpr int Repetitions = 21;

struct Course {
    const char* code;
    int periods;
    int classesPerTeacher; // main courses one or two classes, minor courses many
};

// A junior middle school week of 37 planned periods in a 39-slot week.
const std::vector<Course> Courses = {
    {"k02", 6, 1},  // 语文
    {"k03", 6, 2},  // 数学
    {"k04", 5, 2},  // 外语
    {"k05", 3, 3},  // 物理
    {"k06", 2, 4},  // 化学
    {"k07", 2, 5},  // 生物
    {"k08", 2, 5},  // 历史
    {"k09", 2, 5},  // 地理
    {"k01", 2, 6},  // 政治
    {"k10", 3, 8},  // 体育
    {"k11", 1, 12}, // 音乐
    {"k12", 1, 12}, // 美术
    {"k14", 1, 15}, // 微机
    {"k39", 1, 1},  // 班会, held by the class's 语文 teacher
};
constexpr int WeeklyTotal = 39;

// Names of up to 8 bytes: "T" + course code + group number, for example T0317. Lessons without a teacher
// are left out: they form a single teacher of their own, whose lessons can never share a slot number, so
// a school of more classes than slots would have no room for them.
std::string teacherName(const Course& course, int classIndex) {
    const std::string code = std::string(course.code) == "k39" ? "02" : std::string(course.code).substr(1);
    return "T" + code + std::to_string(classIndex / course.classesPerTeacher);
}

void writeSchool(ProgramFolder& folder, int classCount) {
    std::vector<std::vector<std::string>> classRows;
    std::vector<std::vector<std::string>> planRows;
    Table& classes = folder.table("pcjh");
    Table& plan = folder.table("pckb1");
    for (int index = 0; index < classCount; ++index) {
        // Grades of up to 20 classes: 2101 ... 2120, 2201 ...
        const std::string stage = gbk("初中");
        const std::string code =
            fullClassCode(stage, std::to_string(index / 20 + 1) + twoDigits(index % 20 + 1));
        // Named as the class plan names a class (初一(1)班), so that grade names read 初一 as a school's do.
        const std::string name = className(stage, code.substr(1));
        std::vector<std::string> classRow(classes.fields().size());
        classRow[static_cast<std::size_t>(classes.fieldIndex("学段"))] = stage;
        classRow[static_cast<std::size_t>(classes.fieldIndex("班级代码"))] = code.substr(1);
        classRow[static_cast<std::size_t>(classes.fieldIndex("全班级代码"))] = code;
        classRow[static_cast<std::size_t>(classes.fieldIndex("班级名称"))] = name;
        classRows.push_back(std::move(classRow));

        std::vector<std::string> planRow(plan.fields().size());
        planRow[static_cast<std::size_t>(plan.fieldIndex("全班级代码"))] = code;
        planRow[static_cast<std::size_t>(plan.fieldIndex("班级名称"))] = name;
        planRow[static_cast<std::size_t>(plan.fieldIndex("课时合计"))] = std::to_string(WeeklyTotal);
        for (const Course& course : Courses) {
            planRow[static_cast<std::size_t>(plan.fieldIndex(course.code))] = std::to_string(course.periods);
            planRow[static_cast<std::size_t>(plan.fieldIndex(std::string(course.code) + "0"))] =
                teacherName(course, index);
        }
        planRows.push_back(std::move(planRow));
    }
    classes.appendRows(classRows);
    plan.appendRows(planRows);
    folder.closeAll();
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

long peakMemoryKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Run {
    bool initialised = false;
    bool generated = false;
    double initialisation = 0;
    double generation = 0;
    std::vector<RefusedPin> keptNotMerged;
};

// How the initialisation answers its question whether to clear the kept fixed lessons.
enum class KeptLessons { Clear, Keep };

// One initialisation and one generation run, each starting with every table closed as the menu does.
Run initialiseAndGenerate(ProgramFolder& folder, RandomSource& random,
                          KeptLessons kept = KeptLessons::Clear) {
    Run run;
    Clock::time_point start = Clock::now();
    folder.closeAll();
    run.initialised = initialiseTimetable(folder, random, [kept] {
                          return kept == KeptLessons::Clear;
                      }).kind == InitialisationOutcome::Kind::Done;
    folder.closeAll();
    run.initialisation = millisecondsSince(start);
    if (!run.initialised)
        return run;
    start = Clock::now();
    run.generated = generationRefusal(folder) == GenerationRefusal::None &&
                    generateTimetables(folder, &run.keptNotMerged);
    folder.closeAll();
    run.generation = millisecondsSince(start);
    return run;
}

int benchmarkSchools() {
    std::printf("%8s %8s %14s %14s %14s %10s\n", "classes", "slots", "init ms", "generate ms", "total ms",
                "succeeded");
    int failures = 0;
    for (int classCount : {10, 30, 60, 100}) {
        QTemporaryDir dir;
        ProgramFolder folder(dir.path());
        folder.createMissingPermanentTables();
        writeSchool(folder, classCount);
        RandomSource random(Seed);
        std::vector<double> initialisation, generation, total;
        int succeeded = 0;
        for (int repetition = 0; repetition < Repetitions; ++repetition) {
            const Run run = initialiseAndGenerate(folder, random);
            succeeded += run.generated ? 1 : 0;
            initialisation.push_back(run.initialisation);
            generation.push_back(run.generation);
            total.push_back(run.initialisation + run.generation);
        }
        const int slotRecords = folder.table("pckb3").recordCount();
        folder.closeAll();
        failures += Repetitions - succeeded;
        std::printf("%8d %8d %14.2f %14.2f %14.2f %7d/%d\n", classCount, slotRecords, median(initialisation),
                    median(generation), median(total), succeeded, Repetitions);
    }
    std::printf("peak memory (ru_maxrss): %ld KB\n", peakMemoryKilobytes());
    return failures == 0 ? 0 : 1;
}

int runInFolder(ProgramFolder& folder, KeptLessons kept) {
    RandomSource random = RandomSource::fromSystem();
    const Run run = initialiseAndGenerate(folder, random, kept);
    if (!run.initialised) {
        std::printf("initialisation did not build a timetable (no plan, or a plan it refuses)\n");
        return 1;
    }
    std::printf("initialisation %.2f ms, generation %.2f ms: %s\n", run.initialisation, run.generation,
                run.generated ? "every lesson placed" : "the placement failed");
    if (!run.keptNotMerged.empty())
        std::printf("%zu kept fixed lessons could not be put back; their periods were placed with the rest\n",
                    run.keptNotMerged.size());
    std::printf("peak memory (ru_maxrss): %ld KB\n", peakMemoryKilobytes());
    return run.generated ? 0 : 1;
}

int makeSchool(ProgramFolder& folder, const char* classes) {
    const int classCount = std::atoi(classes);
    if (classCount < 1 || classCount > 180) {
        std::fprintf(stderr, "a school of 1 to 180 classes\n");
        return 2;
    }
    for (const char* plan : {"pcjh", "pckb1"})
        folder.table(plan).empty();
    writeSchool(folder, classCount);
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
    try {
        if (argc == 1)
            return benchmarkSchools();
        const bool keepFixed = argc == 4 && std::strcmp(argv[3], "--keep-fixed") == 0;
        if ((argc == 3 || keepFixed) && std::strcmp(argv[1], "--folder") == 0) {
            const auto folder = programFolder(argv[2], false);
            return folder ? runInFolder(*folder, keepFixed ? KeptLessons::Keep : KeptLessons::Clear) : 2;
        }
        if (argc == 4 && std::strcmp(argv[1], "--make-school") == 0) {
            const auto folder = programFolder(argv[3], true);
            return folder ? makeSchool(*folder, argv[2]) : 2;
        }
    } catch (const Failure& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    std::fprintf(stderr, "usage: %s [--folder DIR [--keep-fixed] | --make-school CLASSES DIR]\n", argv[0]);
    return 2;
}
