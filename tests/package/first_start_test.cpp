// The Debian package as a school office gets it: unpacked into a root of its own and started through its
// launcher, the way the desktop menu's entry or a terminal starts it, with a home folder of its own. The
// program runs offscreen; the exit driver leaves it through the exit question.
#include "data/catalogue.h"
#include "data/program_folder.h"
#include "data/table_names.h"
#include "print/built_in_layouts.h"
#include "print/layout_file.h"
#include "tests/support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <ostream>

namespace tavrin {
namespace {

using namespace Qt::Literals::StringLiterals;

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entriesOf(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                               QDir::Name);
}

// What one start of the program left: how it ended and the driver's reports ("caption" → " Tavrin …").
struct ProgramRun {
    bool ended = false;
    int exitCode = -1;
    std::map<QString, QString> report;
    QString errorOutput;

    QString reported(const QString& key) const {
        const auto found = report.find(key);
        return found == report.end() ? u"(not reported)"_s : found->second;
    }
};

class UnpackedPackage : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid() && home.isValid() && startFolder.isValid());
        QProcess unpack;
        unpack.start(u"dpkg"_s, {u"-x"_s, QStringLiteral(TAVRIN_PACKAGE_FILE), root.path()});
        ASSERT_TRUE(unpack.waitForFinished(60000));
        ASSERT_EQ(unpack.exitCode(), 0) << unpack.readAllStandardError().toStdString();
    }

    // The desktop entry's command, its program taken from the unpacked root as the menu takes it from PATH.
    QStringList menuCommand() const {
        const QString entry =
            QString::fromUtf8(contentsOf(root.filePath(u"usr/share/applications/tavrin.desktop"_s)));
        for (const QString& line : entry.split(u'\n'))
            if (line.startsWith(u"Exec="_s)) {
                QStringList command = QProcess::splitCommand(line.mid(5));
                command.front() = root.filePath(u"usr/bin/"_s + command.front());
                return command;
            }
        ADD_FAILURE() << "the desktop entry has no command";
        return {};
    }
    // The launcher typed in a terminal, without options.
    QStringList terminalCommand() const { return {root.filePath(u"usr/bin/tavrin"_s)}; }

    ProgramRun start(const QStringList& command, const QString& workingDir) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"HOME"_s, home.path());
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        environment.insert(u"QT_PLUGIN_PATH"_s, QStringLiteral(TAVRIN_EXIT_DRIVER_PLUGIN_DIR));
        environment.insert(u"QT_QPA_GENERIC_PLUGINS"_s, u"tavrin_exit_driver"_s);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(workingDir);
        program.start(command.front(), command.mid(1));
        ProgramRun run;
        run.ended = program.waitForFinished(60000);
        if (!run.ended) {
            program.kill();
            program.waitForFinished();
        }
        run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
        run.errorOutput = QString::fromUtf8(program.readAllStandardError());
        for (const QString& line : run.errorOutput.split(u'\n'))
            if (line.startsWith(u"exit-driver: "_s)) {
                const QString report = line.mid(13);
                const qsizetype equals = report.indexOf(u'=');
                run.report[report.left(equals)] = report.mid(equals + 1);
            }
        return run;
    }

    QString schoolFolder() const { return home.filePath(u"Tavrin"_s); }

    // Every permanent table, every layout file and every picture the package brings.
    void expectWholeProgramFolder(const QString& dir) const {
        SCOPED_TRACE(dir.toStdString());
        const ProgramFolder folder(dir);
        for (const TableSpec& spec : tableCatalogue())
            if (spec.permanent) {
                EXPECT_TRUE(folder.tableExists(spec.name)) << spec.name;
            }
        for (const ReportLayout& layout : builtInLayouts())
            EXPECT_TRUE(QFileInfo::exists(folder.filePath(layoutFileName(layout.name)))) << layout.name;
        const QString pictures = root.filePath(u"usr/share/tavrin"_s);
        ASSERT_FALSE(entriesOf(pictures).isEmpty());
        for (const QString& picture : entriesOf(pictures))
            EXPECT_EQ(contentsOf(folder.filePath(picture)), contentsOf(pictures + u'/' + picture))
                << picture.toStdString();
    }

    static void expectLeftThroughTheExitQuestion(const ProgramRun& run) {
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, 0) << run.errorOutput.toStdString();
        EXPECT_EQ(run.report.count(u"gave-up"_s), 0u) << run.errorOutput.toStdString();
        EXPECT_EQ(run.reported(u"icon"_s), u"loaded"_s);
        EXPECT_EQ(run.reported(u"question"_s), u"您要退出吗？"_s);
        EXPECT_EQ(run.reported(u"question-title"_s), u"退出:"_s);
    }

    QTemporaryDir root;
    QTemporaryDir home;
    QTemporaryDir startFolder;
};

enum class Command { Menu, Terminal };
enum class StartFolder { Empty, ProgramFolder };

struct StartCase {
    const char* name;
    Command command;
    StartFolder startIn;
    bool worksInStartFolder;
};

void PrintTo(const StartCase& startCase, std::ostream* out) {
    *out << startCase.name;
}

class WhereItWorks : public UnpackedPackage, public ::testing::WithParamInterface<StartCase> {};

// A program folder to start in lacks its teacher register, as one that lost a table would: a program that
// works there makes it again, one that works elsewhere leaves the folder as it was.
TEST_P(WhereItWorks, TheSchoolFolderInHomeUnlessATerminalStartsItInAProgramFolder) {
    const StartCase& startCase = GetParam();
    if (startCase.startIn == StartFolder::ProgramFolder) {
        ProgramFolder folder(startFolder.path());
        folder.createMissingPermanentTables();
        ASSERT_TRUE(QFile::remove(folder.tablePath(tables::TeacherRegister)));
    }
    const QStringList before = entriesOf(startFolder.path());

    const ProgramRun run =
        start(startCase.command == Command::Menu ? menuCommand() : terminalCommand(), startFolder.path());
    expectLeftThroughTheExitQuestion(run);
    if (startCase.worksInStartFolder) {
        expectWholeProgramFolder(startFolder.path());
        EXPECT_FALSE(QFileInfo::exists(schoolFolder()));
    } else {
        expectWholeProgramFolder(schoolFolder());
        EXPECT_EQ(entriesOf(startFolder.path()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    UnpackedPackage, WhereItWorks,
    ::testing::Values(StartCase{"MenuInAnEmptyFolder", Command::Menu, StartFolder::Empty, false},
                      StartCase{"MenuInsideAProgramFolder", Command::Menu, StartFolder::ProgramFolder, false},
                      StartCase{"TerminalInAnotherFolder", Command::Terminal, StartFolder::Empty, false},
                      StartCase{"TerminalInsideAProgramFolder", Command::Terminal, StartFolder::ProgramFolder,
                                true}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(UnpackedPackage, WhatTheOfficeEnteredIsThereAtTheNextStartFromTheMenu) {
    expectLeftThroughTheExitQuestion(start(menuCommand(), startFolder.path()));
    int courses = 0;
    {
        ProgramFolder folder(schoolFolder());
        test::appendRows(folder.table(tables::ClassPlan),
                         {{{fields::ClassCode, "2101"}, {fields::ClassName, "初一(1)班"}}});
        courses = folder.table(tables::CourseCatalogue).recordCount();
        ASSERT_GT(courses, 0);
    }

    expectLeftThroughTheExitQuestion(start(menuCommand(), startFolder.path()));
    ProgramFolder folder(schoolFolder());
    const Table& classes = folder.table(tables::ClassPlan);
    ASSERT_EQ(classes.recordCount(), 1);
    EXPECT_EQ(test::fieldText(classes, 1, fields::ClassName), "初一(1)班");
    EXPECT_EQ(folder.table(tables::CourseCatalogue).recordCount(), courses);
}

// The menu shows the program under the name its own window shows in its caption.
TEST_F(UnpackedPackage, MenuEntryNamesTheProgramAsItsWindowDoes) {
    const ProgramRun run = start(menuCommand(), startFolder.path());
    expectLeftThroughTheExitQuestion(run);
    const QString entry =
        QString::fromUtf8(contentsOf(root.filePath(u"usr/share/applications/tavrin.desktop"_s)));
    QString caption = run.reported(u"caption"_s);
    caption.remove(u' ');
    EXPECT_TRUE(entry.split(u'\n').contains(u"Name[zh_CN]="_s + caption)) << entry.toStdString();
}

// A file that stands where the school's folder belongs is neither replaced nor taken for the folder.
TEST_F(UnpackedPackage, AFileInThePlaceOfTheSchoolFolderIsToldAndKept) {
    {
        QFile blocking(schoolFolder());
        ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
        blocking.write("the office's own file");
    }
    const ProgramRun run = start(menuCommand(), startFolder.path());
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errorOutput.contains(u"不能建立或打开学校的数据文件夹 "_s + schoolFolder()))
        << run.errorOutput.toStdString();
    EXPECT_EQ(contentsOf(schoolFolder()), QByteArray("the office's own file"));
    EXPECT_TRUE(entriesOf(startFolder.path()).isEmpty());
}

} // namespace
} // namespace tavrin
