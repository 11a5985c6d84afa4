/*
 * Fills timetable tables in a test folder, builds reports from them, writes these as PDF files and
 * reads the page texts back. Most checks pass through printed(), which takes a request through
 * buildReport and writeReportPdf to a list of pages; the others take those two steps themselves.
 * Where the column matters, a word is matched with the nearest day heading on its line, since a
 * plain search would not notice a lesson under the wrong day. The last test needs no folder: it
 * makes reports by hand and checks the file names proposed for them.
 */
#include "print/report.h"
#include "tests/print/pdf_text.h"
#include "tests/print/timetable_fixture.h"
#include "tests/support/folder_fixture.h"

#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrin {
namespace {

using test::nearestHeading;

// Day numbers start at 1, so 5 gives Monday to Friday. nearestHeading picks from this list, so
// callers ask for as many days as their layout prints.
QStringList dayHeadings(int days) {
    QStringList headings;
    for (int day = 1; day <= days; ++day)
        headings << QString::fromStdString(dayLabel(day));
    return headings;
}

int countOf(const QString& page, const QString& word) {
    return static_cast<int>(page.count(word));
}

class ReportPdfTest : public test::FolderFixture {
  protected:
    // The pages of the report that `request` asks for, written as a PDF in the layout's own page layout.
    QStringList printed(const ReportRequest& request) {
        // The tables have to be filled before this call. Each call writes the same report.pdf, so
        // a second one in a test replaces the file but not the pages already returned.
        const Report report = buildReport(folder, request);
        const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
        // EXPECT and not ASSERT: gtest's ASSERT macros return without a value, which a function
        // returning QStringList cannot do.
        EXPECT_TRUE(writeReportPdf(pdf, report, report.layout.pageLayout()));
        return test::pdfPages(pdf);
    }
};

TEST_F(ReportPdfTest, ClassTimetablesPrintAPageAClassInTheTablesOrderWithCoursesUnderTheirDay) {
    // Stored out of class-code order: the report follows the order it is asked for.
    test::addClasses(
        folder, {{"2102", "初一(2)班", {{1, {"语文", "张华"}}}},
                 {"1101", "一(1)班", {{15, {"物理", "李明"}}, {35, {"美术", "赵强"}}, {8, {"体育", ""}}}},
                 {"2101", "初一(1)班", {{29, {"化学", "王芳"}}}}});
    // The request holds layout, table, order field and title. Sorting by class code brings 1101 to
    // the first page although it was added second.
    const QStringList pages = printed({"ki41", tables::ClassTimetables, fields::ClassCode, {}});
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("一(1)班")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("课程表")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("初一(1)班")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("初一(2)班")));
    const QStringList days = dayHeadings(5);
    const QString& first = pages[0];
    // Slots run through the week day by day, seven to a day: 15 = 2 * 7 + 1 is Wednesday's first
    // period, 35 = 5 * 7 Friday's last and 8 = 7 + 1 Tuesday's first. At these ends of a day a
    // slip by one would show as another day.
    const struct {
        const char* course;
        const char* day;
    } lessons[] = {{"物理", "星期三"}, {"美术", "星期五"}, {"体育", "星期二"}};
    for (const auto& lesson : lessons) {
        const QString course = QString::fromUtf8(lesson.course);
        EXPECT_EQ(nearestHeading(first, test::lineWith(first, course), course, days),
                  QString::fromUtf8(lesson.day))
            << lesson.course;
    }
    EXPECT_TRUE(first.contains(QStringLiteral("李明"))) << "the teacher under the course";
    EXPECT_FALSE(first.contains(QStringLiteral("化学"))) << "another class's lesson";
    EXPECT_EQ(nearestHeading(pages[1], test::lineWith(pages[1], QStringLiteral("化学")),
                             QStringLiteral("化学"), days),
              QStringLiteral("星期五"));
}

TEST_F(ReportPdfTest, TeacherTimetablesShowTheClassByItsNameOrElseByItsCode) {
    test::addClasses(folder, {{"2101", "初一(1)班", {}}});
    // Slot 13 = 7 + 6 falls on Tuesday and 43 = 6 * 7 + 1 on Sunday, so the layout has to show
    // seven days. Class 3309 is not among the classes added above, so only its code can be
    // printed.
    test::addTeachers(folder, {{"王芳", {{2, {"语文", "2101"}}, {13, {"语文", "3309"}}}},
                               {"李明", {{43, {"数学", "2101"}}}}});
    const QStringList pages = printed({"ki42b", tables::TeacherTimetables, {}, {}});
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("王芳")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("任课表")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("初一(1)班")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("3309"))) << "a class the plan does not hold";
    EXPECT_EQ(nearestHeading(pages[0], test::lineWith(pages[0], QStringLiteral("3309")),
                             QStringLiteral("3309"), dayHeadings(7)),
              QStringLiteral("星期二"));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("李明")));
    EXPECT_EQ(nearestHeading(pages[1], test::lineWith(pages[1], QStringLiteral("数学")),
                             QStringLiteral("数学"), dayHeadings(7)),
              QStringLiteral("星期日"));
}

TEST_F(ReportPdfTest, EachLayoutShowsExactlyItsDays) {
    test::addClasses(folder, test::schoolOfClasses(3));
    test::addTeachers(folder, {{"王芳", {{1, {"语文", "1101"}}}}});
    const struct {
        const char* layout;
        const char* table;
        int days;
    } cases[] = {
        {"ki41", tables::ClassTimetables, 5},    {"ki41a", tables::ClassTimetables, 6},
        {"ki41b", tables::ClassTimetables, 7},   {"ki42", tables::TeacherTimetables, 5},
        {"ki42a", tables::TeacherTimetables, 6}, {"ki42b", tables::TeacherTimetables, 7},
        {"ki43155", tables::ClassTimetables, 5}, {"ki43156", tables::ClassTimetables, 6},
        {"ki43157", tables::ClassTimetables, 7},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.layout);
        const QStringList pages = printed({each.layout, each.table, {}, QStringLiteral("总课表")});
        ASSERT_FALSE(pages.isEmpty());
        // All seven days are tried for every layout, so a day too many fails as well as one
        // missing; the exact count also catches a heading printed twice.
        for (int day = 1; day <= 7; ++day)
            EXPECT_EQ(countOf(pages[0], QString::fromStdString(dayLabel(day))), day <= each.days ? 1 : 0)
                << dayLabel(day);
    }
}

TEST_F(ReportPdfTest, TheWholeSchoolStandsOnOnePageUnderItsTitleOneRowAClass) {
    for (int classes : {15, 50}) {
        SCOPED_TRACE(testing::Message() << classes << " classes");
        // Each size gets its own folder, or the 15 classes of the first round would still be there
        // when the 50 are added. printed() reads the fixture's folder and so cannot be used here.
        test::TempFolder fresh;
        ProgramFolder& school = fresh.folder();
        school.createMissingPermanentTables();
        const std::vector<test::ClassWeek> week = test::schoolOfClasses(classes);
        test::addClasses(school, week);
        const std::string layout = classes == 15 ? "ki43157" : "ki43507";
        const Report report = buildReport(
            school, {layout, tables::ClassTimetables, {}, QStringLiteral("实验中学2026年秋季总课表")});
        const QString pdf = school.filePath(QStringLiteral("school.pdf"));
        ASSERT_TRUE(writeReportPdf(pdf, report, report.layout.pageLayout()));
        const QStringList pages = test::pdfPages(pdf);
        ASSERT_EQ(pages.size(), 1);
        const QString& page = pages[0];
        EXPECT_TRUE(page.contains(QStringLiteral("实验中学2026年秋季总课表")));
        // 15 rows are high enough for each course to stand one character over the other: the first
        // characters then come out on the line above the class name, the second ones below it.
        const bool stacked = classes == 15;
        const QString math = stacked ? QStringLiteral("数") : QStringLiteral("数学");
        const QString chinese = stacked ? QStringLiteral("语") : QStringLiteral("语文");
        const QStringList lines = page.split(QLatin1Char('\n'));
        for (const test::ClassWeek& each : week) {
            const QString name = QString::fromStdString(each.name);
            // The blank after the name keeps it from matching the start of a longer word, and the
            // one added to the line lets a name at the very end match too.
            const auto at = std::find_if(lines.begin(), lines.end(), [&](const QString& line) {
                return (line + QLatin1Char(' ')).contains(name + QLatin1Char(' '));
            });
            ASSERT_TRUE(at != lines.end()) << each.name;
            // A stacked row is read from the lines above and below the name, so both must exist
            // before they are dereferenced.
            ASSERT_TRUE(!stacked || (at != lines.begin() && std::next(at) != lines.end()));
            const QString row = stacked ? *std::prev(at) : *at;
            // 数学 stands in the day of its slot; the rows count the courses of the class alone.
            const int mathSlot = std::prev(each.lessons.end())->first;
            EXPECT_EQ(nearestHeading(page, row, math, dayHeadings(7)),
                      QString::fromStdString(dayLabel(dayPeriodOfSlot(mathSlot).day)))
                << each.name << " slot " << mathSlot;
            EXPECT_EQ(countOf(row, chinese), 1) << each.name;
            if (stacked) {
                EXPECT_EQ(countOf(*std::next(at), QStringLiteral("文")), 1) << each.name;
                EXPECT_EQ(countOf(*std::next(at), QStringLiteral("学")), 1) << each.name;
            }
        }
    }
}

TEST_F(ReportPdfTest, OddCellsLongNamesAndForeignBytesPrintAsTheyAre) {
    Table& timetable = folder.table(tables::ClassTimetables);
    const int number = timetable.appendBlank();
    timetable.setText(number, fields::ClassCode, "1101");
    timetable.setText(number, fields::ClassName, gbk("一二三四五")); // ten bytes, the whole width
    // One foreign byte, the two bytes of 语 and three blanks make six, and the teacher's name
    // starts at the seventh. 0x80 lies below the GBK lead bytes, which begin at 0x81, so it must
    // not pair with the next byte and take 语 apart.
    timetable.setText(number, slotFieldName(1), std::string("\x80") + gbk("语") + "   " + gbk("王芳"));
    timetable.setText(number, slotFieldName(2), gbk("科"));
    const QStringList pages = printed({"ki41", tables::ClassTimetables, {}, {}});
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("一二三四五")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("语")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("王芳")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("科")));

    const QString longTitle = QStringLiteral("实验中学").repeated(40);
    const QStringList whole = printed({"ki43155", tables::ClassTimetables, {}, longTitle});
    ASSERT_EQ(whole.size(), 1);
    EXPECT_TRUE(whole[0].contains(QStringLiteral("实验中学实验中学")))
        << "the title shrunk and cut, not dropped";
    EXPECT_FALSE(whole[0].contains(longTitle)) << "cut to the page's width";
}

TEST_F(ReportPdfTest, APdfThatCannotBeWrittenLeavesTheOldFileAndSaysSo) {
    test::addClasses(folder, test::schoolOfClasses(1));
    // The report is complete before the write is tried, so the false below comes from the writing
    // alone.
    const Report report = buildReport(folder, {"ki41", tables::ClassTimetables, {}, {}});
    EXPECT_FALSE(writeReportPdf(folder.filePath(QStringLiteral("no-such-folder/report.pdf")), report,
                                report.layout.pageLayout()));
    EXPECT_FALSE(QDir(folder.filePath(QStringLiteral("no-such-folder"))).exists());
}

TEST(DefaultPdfNameTest, NamesTheReportAndLeavesOutWhatFileNamesCannotHold) {
    // Fills a report by hand, without tables: the records carry a name and no lessons.
    const auto named = [](const char* layout, std::vector<QString> names, QString title = {}) {
        Report report;
        report.layout.name = layout;
        // The fourth character tells the kind: ki41 gives a class timetable, ki42 a teacher's, and
        // the rest, such as ki43155, the whole school.
        report.layout.kind = layout[3] == '1'   ? ReportKind::ClassTimetable
                             : layout[3] == '2' ? ReportKind::TeacherTimetable
                                                : ReportKind::WholeSchool;
        report.title = title;
        for (const QString& name : names)
            report.records.push_back({name, {}});
        return defaultPdfName(report);
    };
    // With several records the file is named after the kind of report; with a single one that
    // record's name goes in front, as in the next case.
    EXPECT_EQ(named("ki41", {QStringLiteral("一(1)班"), QStringLiteral("一(2)班")}),
              QStringLiteral("班级课表.pdf"));
    EXPECT_EQ(named("ki41", {QStringLiteral("一(1)班")}), QStringLiteral("一(1)班课表.pdf"));
    EXPECT_EQ(named("ki42", {QStringLiteral("王芳"), QStringLiteral("李明")}), QStringLiteral("任课表.pdf"));
    EXPECT_EQ(named("ki42", {QStringLiteral("王芳")}), QStringLiteral("王芳任课表.pdf"));
    // Slash, colon and question mark drop out while the blank between the words stays.
    EXPECT_EQ(named("ki43155", {}, QStringLiteral("2026/秋: 总课表?")), QStringLiteral("2026秋 总课表.pdf"));
    // Dots, slash and blanks leave nothing of this title, so the name is the same as for the empty
    // title below.
    EXPECT_EQ(named("ki43155", {}, QStringLiteral(" ../. ")), QStringLiteral("全校总课表.pdf"))
        << "no folder can be reached from the title";
    EXPECT_EQ(named("ki43155", {}, {}), QStringLiteral("全校总课表.pdf"));
}

} // namespace
} // namespace tavrin
