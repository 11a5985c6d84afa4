// A disk that is full, or a folder that cannot be written, at start-up, during an edit and during
// generation: the text of that class (never the one that says the program runs twice), and every table as
// it was before the function. The disks are small file systems of the test's own (see SmallDisk).
#include "app/failure_report.h"
#include "app/shell.h"
#include "construction/fixed_lessons.h"
#include "construction/fixed_lessons_entry.h"
#include "construction/generation.h"
#include "construction/initialisation.h"
#include "construction/kept_fixed_lessons.h"
#include "construction/random_source.h"
#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/failure.h"
#include "dbf/gbk_text.h"
#include "dbf/native_file.h"
#include "plan/class_plan_entry.h"
#include "tests/construction/initialisation_fixture.h"
#include "tests/support/crash_points.h"
#include "tests/support/scripted_messages.h"
#include "tests/support/small_disk.h"
#include "ui/entry_context.h"
#include "ui/guard.h"
#include "ui/week_grid_widget.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace tavrin::app {
namespace {

constexpr std::int64_t DiskSize = 2 << 20;

#define SKIP_WITHOUT_A_DISK_OF_ITS_OWN(disk)                                                                 \
    if (!(disk).available())                                                                                 \
    GTEST_SKIP() << "needs a mount namespace of its own (the test runner starts it through "                 \
                    "private_mounts.sh)"

void noExit(int) {}

// Every table of the folder reads whole, and nothing of a rewrite is left beside them.
void expectOnlyWholeTables(const QString& dir) {
    EXPECT_EQ(test::snapshotOfFolder(dir).find("cannot be read"), std::string::npos);
    for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(native::nameBehindTemporaryMark(name) || name == QStringLiteral("tavrin.jnl"))
            << name.toStdString();
}

TEST(FullDisk, StartUpOnAFullDiskOrAReadOnlyFolderShowsItsTextAndLeavesOnlyWholeTables) {
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only folder" : "full disk");
        test::SmallDisk disk(DiskSize);
        SKIP_WITHOUT_A_DISK_OF_ITS_OWN(disk);
        const QString dir = disk.folder(QStringLiteral("school"));
        const QTemporaryDir noInstalledFiles;
        if (readOnly)
            disk.setReadOnly(true);
        else
            disk.fillLeaving(0);
        {
            Shell shell(dir, noInstalledFiles.path(), &noExit);
            bool started = true;
            EXPECT_EQ(test::runWithWaitingNotice([&] { started = shell.start(); }), diskFullText());
            EXPECT_FALSE(started);
        }
        disk.setReadOnly(false);
        disk.makeRoom();
        expectOnlyWholeTables(dir);
        Shell shell(dir, noInstalledFiles.path(), &noExit);
        EXPECT_TRUE(shell.start()) << "with room the same folder starts";
    }
}

// An edit the disk has no room for ends in the handler with the full-disk text; the table is as before,
// also where the disk filled up in the middle of an append.
TEST(FullDisk, AnEditWithoutRoomShowsItsTextAndLeavesTheTableAsItWas) {
    struct Edit {
        const char* name;
        std::function<void(ui::EntryContext&)> run;
    };
    const std::vector<Edit> edits = {
        {"opening the class plan, which puts it in class-code order", [](ui::EntryContext& c) { ki11(c); }},
        {"appending many classes in one write",
         [](ui::EntryContext& c) {
             std::vector<std::vector<std::string>> rows;
             for (int i = 0; i < 600; ++i)
                 rows.push_back({gbk("初中"), "301", std::to_string(3000 + i), gbk("新的班级名称")});
             c.folder.table(tables::ClassPlan).appendRows(rows);
         }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        test::SmallDisk disk(DiskSize);
        SKIP_WITHOUT_A_DISK_OF_ITS_OWN(disk);
        const QString dir = disk.folder(QStringLiteral("school"));
        {
            ProgramFolder folder(dir);
            folder.createMissingPermanentTables();
            test::appendRows(folder.table(tables::ClassPlan),
                             {{{fields::ClassCode, "2102"}}, {{fields::ClassCode, "2101"}}});
        }
        const std::string before = test::snapshotOfFolder(dir);
        disk.fillLeaving(0);

        std::vector<QString> texts;
        ui::setFailureHandler(
            [&](std::exception_ptr failure) { texts.push_back(reportOfFailure(failure).text); });
        QTimer closer; // should a screen open all the same, it is closed rather than waited on
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget* screen = test::topLevelNamed(QStringLiteral("ki11")))
                screen->close();
        });
        closer.start(20);
        {
            ProgramFolder folder(dir);
            QWidget mainWindow;
            ui::EntryContext context{&mainWindow, folder};
            ui::runGuarded([&] { edit.run(context); });
        }
        ui::setFailureHandler({});
        disk.makeRoom();
        EXPECT_EQ(texts, std::vector<QString>{diskFullText()});
        EXPECT_EQ(test::snapshotOfFolder(dir), before);
    }
}

// The fixed-lessons screen, worked by its keys, on a disk with 16 KB left: the confirmation ends in the
// handler with the full-disk text, and the slot table and the load list stand as before; closing once
// there is room again keeps no lesson, as none was pinned.
TEST(FullDisk, TheFixedLessonsScreenWithoutRoomShowsItsTextAndLeavesThePinsAsBefore) {
    test::SmallDisk disk(DiskSize);
    SKIP_WITHOUT_A_DISK_OF_ITS_OWN(disk);
    const QString dir = disk.folder(QStringLiteral("school"));
    std::map<std::string, QByteArray> before;
    {
        ProgramFolder folder(dir);
        folder.createMissingPermanentTables();
        test::writeSmallSchool(folder, 4);
        RandomSource random(11);
        initialiseTimetable(folder, random, [] { return true; });
        before = test::initialisedTableFiles(folder);
    }
    disk.fillLeaving(16 * 1024);

    std::vector<QString> texts;
    ui::setFailureHandler(
        [&](std::exception_ptr failure) { texts.push_back(reportOfFailure(failure).text); });
    test::ScriptedMessages messages;
    ProgramFolder folder(dir);
    QWidget mainWindow;
    ui::EntryContext context{&mainWindow, folder};
    test::runWithWindow(
        QStringLiteral("ki22"), [&] { ui::runGuarded([&] { ki22(context); }); },
        [&](QWidget* screen) {
            screen->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([screen] { return QApplication::activeWindow() == screen; }));
            test::clickButton(screen, QStringLiteral("wholeSchoolOption"));
            EXPECT_TRUE(test::chooseItem(screen, QStringLiteral("courseList"), QStringLiteral("外语")));
            auto* grid = test::findAs<ui::WeekGridWidget>(screen, QStringLiteral("weekGrid"));
            for (int slot = 1; slot <= 6; ++slot) {
                grid->setCurrentSlot(slot);
                test::pressKey(screen, QStringLiteral("weekTable"), Qt::Key_Return);
            }
            EXPECT_TRUE(test::pressAccessKey(screen, Qt::Key_S));
            disk.makeRoom();
            EXPECT_TRUE(test::pressAccessKey(screen, Qt::Key_C));
        });
    ui::setFailureHandler({});
    EXPECT_EQ(texts, std::vector<QString>{diskFullText()});
    EXPECT_TRUE(messages.shown().empty()) << "no completion was told";
    std::map<std::string, QByteArray> after = test::initialisedTableFiles(folder);
    EXPECT_EQ(folder.table(tables::KeptFixedLessons).recordCount(), 0);
    after.erase(tables::KeptFixedLessons);
    before.erase(tables::KeptFixedLessons);
    EXPECT_EQ(after, before);
}

struct Function {
    const char* name;
    std::function<void(ProgramFolder&)> prepare;
    std::function<void(ProgramFolder&)> run;
};

void initialise(ProgramFolder& folder) {
    RandomSource random(11);
    initialiseTimetable(folder, random, [] { return true; });
}

// 外语 for the whole school in slots 1 to 6, which uses up every class's periods of it.
void fixForeignLanguage(ProgramFolder& folder) {
    FixedLessonCells cells;
    for (std::size_t slot = 0; slot < 6; ++slot)
        cells[slot] = gbk("外语");
    pinFixedLessons(folder, {FixedLessonRange::Kind::WholeSchool, {}}, cells);
}

// Initialisation, fixing lessons, keeping them and generation with less room than they need, from none up
// to enough: each either ends with its tables as after it, or with the full-disk failure and every table
// as before it.
TEST(FullDisk, ATimetableStepWithoutRoomLeavesEveryTableAsBefore) {
    const std::vector<Function> functions = {
        {"initialisation over a generated timetable",
         [](ProgramFolder& folder) {
             test::writeSmallSchool(folder, 4);
             test::writePreviousTimetable(folder);
             initialise(folder);
             generateTimetables(folder);
         },
         &initialise},
        {"fixing lessons",
         [](ProgramFolder& folder) {
             test::writeSmallSchool(folder, 4);
             initialise(folder);
         },
         &fixForeignLanguage},
        {"keeping the fixed lessons",
         [](ProgramFolder& folder) {
             test::writeSmallSchool(folder, 4);
             initialise(folder);
             fixForeignLanguage(folder);
         },
         &keepFixedLessons},
        {"generation",
         [](ProgramFolder& folder) {
             test::writeSmallSchool(folder, 4);
             initialise(folder);
         },
         [](ProgramFolder& folder) { generateTimetables(folder); }},
    };
    for (const Function& function : functions) {
        SCOPED_TRACE(function.name);
        int refused = 0;
        std::string after;
        for (std::int64_t room = -1;; room = room < 0 ? 0 : room + 4096) { // page by page, from none
            SCOPED_TRACE("room " + std::to_string(room));
            test::SmallDisk disk(DiskSize);
            SKIP_WITHOUT_A_DISK_OF_ITS_OWN(disk);
            const QString dir = disk.folder(QStringLiteral("school"));
            {
                ProgramFolder folder(dir);
                folder.createMissingPermanentTables();
                function.prepare(folder);
            }
            const std::string before = test::snapshotOfFolder(dir);
            if (room >= 0)
                disk.fillLeaving(room); // the first round has all the room it needs: the state after
            bool failed = false;
            try {
                ProgramFolder folder(dir);
                function.run(folder);
            } catch (const Failure& failure) {
                failed = true;
                EXPECT_EQ(failure.kind(), FailureKind::DiskFullOrReadOnly) << failure.what();
            }
            disk.makeRoom();
            const std::string state = test::snapshotOfFolder(dir);
            if (room < 0) {
                ASSERT_FALSE(failed);
                after = state;
                continue;
            }
            if (!failed) {
                EXPECT_EQ(state, after);
                break;
            }
            ++refused;
            EXPECT_EQ(state, before);
            ASSERT_LT(room, DiskSize) << "never had room enough";
        }
        EXPECT_GT(refused, 1);
    }
}

} // namespace
} // namespace tavrin::app
