/*
 * Checks exported workbooks cell by cell against the timetable tables they were made from. Each
 * fixture test starts from a school that writeGeneratedSchool stores, initialises and generates,
 * in that order; a report is then built, and written() saves it and reads it back. The expected
 * text of a cell is worked out afresh from the stored bytes by expectedCell, while two shared
 * checks cover the page setup and the look of the grid. The last test leaves files aside and
 * checks how sheet names are made valid and unique.
 */
#include "print/report_workbook.h"

#include "print/built_in_layouts.h"
#include "print/report.h"
#include "print/report_geometry.h"
#include "print/sheet_names.h"
#include "tests/construction/initialisation_fixture.h"
#include "tests/print/workbook_reader.h"
#include "tests/support/folder_fixture.h"

#include "construction/generation.h"
#include "construction/initialisation.h"
#include "construction/random_source.h"

#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"

#include <QDir>

#include <gtest/gtest.h>

#include <map>
#include <numeric>

namespace tavrin {
namespace {

constexpr double MmPerInch = 25.4;

// Six classes in two grades, generated as the office generates them. Some names cannot stand as sheet
// names as they are: characters a sheet name refuses, apostrophes at the ends, two classes of one name,
// two that differ in case only, and a teacher named as the sheet the spreadsheet keeps for itself. Half
// the classes have 40 periods a week (up to Saturday), half 45 (into Sunday).
const std::vector<std::pair<std::string, std::string>> Classes = {
    {"2101", "初一(1)班"}, {"2102", "初一[2]班"}, {"2103", "初一(1)班"},
    {"2201", "初二:1*班"}, {"2202", "'ab'"},      {"2203", "AB"},
};
// In the order of Classes, which is that of the class codes, because these names are looked up by
// position. Brackets, colon and asterisk drop out, and so do the apostrophes at the ends. The
// second 初一(1)班 gets (2), and so does AB, since ab is taken and case does not count.
const std::vector<QString> ClassSheetNames = {QStringLiteral("初一(1)班"),    QStringLiteral("初一2班"),
                                              QStringLiteral("初一(1)班(2)"), QStringLiteral("初二1班"),
                                              QStringLiteral("ab"),           QStringLiteral("AB(2)")};
// Holds only the names that change; a teacher not found here keeps the name as it is. History gets
// (2) at its first use, because the spreadsheet reserves that name.
const std::map<QString, QString> CleanedTeacherNames = {
    {QStringLiteral("王/芳"), QStringLiteral("王芳")},
    {QStringLiteral("History"), QStringLiteral("History(2)")},
    {QStringLiteral("李?"), QStringLiteral("李")}};

// Has to return void for the ASSERT macros. The plan and the class list are stored first, since
// initialisation works from them and generation follows it.
void writeGeneratedSchool(ProgramFolder& folder) {
    std::vector<test::FixtureRow> plan;
    std::vector<test::FixtureRow> classes;
    for (const auto& [code, name] : Classes) {
        const bool firstGrade = code[1] == '1';
        // True for 2102 and 2203, which get k13 on top of the other courses.
        const bool longWeek = code.back() != '1' && code != "2103" && code != "2202";
        // These add up to 40 periods: 2 + 7 + 6 + 6 + 3 + 3 + 2 + 2 + 2 + 3 + 2 + 1 + 1. A name
        // ending in the class code makes a teacher of that class alone, while 王/芳 takes k03 in the
        // three first-grade classes and History k04 in the three second-grade ones, 18 periods
        // each.
        std::vector<test::PlanCourse> courses = {
            {"k01", 2, "张" + code},
            {"k02", 7, "李" + code},
            {"k03", 6, firstGrade ? "王/芳" : "赵" + code},
            {"k04", 6, firstGrade ? "钱" + code : "History"},
            {"k05", 3, code == "2101" ? "李?" : "孙" + code},
            {"k06", 3, "周" + code},
            {"k07", 2, "吴" + code},
            {"k08", 2, "郑" + code},
            {"k09", 2, "冯" + code},
            {"k10", 3, "陈" + code},
            {"k11", 2, "褚" + code},
            {"k12", 1, "卫" + code},
            {"k39", 1, ""}, // the class meeting, without a teacher
        };
        // 40 + 5 = 45 periods. This has to come before planRow, whose period total is taken from
        // the finished list.
        if (longWeek)
            courses.push_back({"k13", 5, "蒋" + code});
        plan.push_back(test::planRow(code, name, test::periodsOf(courses), courses));
        classes.push_back({{fields::ClassCode, code}, {fields::ClassName, name}, {fields::Stage, "初中"}});
    }
    test::appendRows(folder.table(tables::PeriodPlan), plan);
    test::appendRows(folder.table(tables::ClassPlan), classes);
    folder.closeAll();
    RandomSource random(20);
    ASSERT_EQ(initialiseTimetable(folder, random, [] { return true; }).kind,
              InitialisationOutcome::Kind::Done);
    ASSERT_TRUE(generateTimetables(folder));
    folder.closeAll();
}

// Cuts the blanks that pad a field to its width, as bytes, before the GBK text is decoded. Blanks
// at the front stay.
QString trimmed(std::string_view gbkBytes) {
    return toQString(trimRight(gbkBytes));
}

// A cell as the office reads it in the tables: the course, and under it the teacher of a class's lesson
// or the class (by its name in the class plan) of a teacher's.
QString expectedCell(const std::string& cell, bool teacherWeek,
                     const std::map<std::string, QString>& classNames) {
    // Worked out from the stored cell and not from the report, so that an error made while
    // building the report shows up too.
    const QString course = trimmed(courseOfClassCell(cell));
    QString detail;
    // For a teacher's week, a class code that classNames does not hold stands for itself.
    if (!teacherWeek)
        detail = trimmed(teacherOfClassCell(cell));
    else if (const std::string code(trim(classOfTeacherCell(cell))); !code.empty())
        detail = classNames.count(code) ? classNames.at(code) : toQString(code);
    // The line break stands only between two texts: 物理 with 李明 gives two lines, the class meeting
    // without a teacher gives the course alone, and a free period gives an empty text.
    return detail.isEmpty() ? course : course.isEmpty() ? detail : course + QLatin1Char('\n') + detail;
}

// The columns of a sheet from A, as the sheet names them.
QString columnName(int column) {
    QString name;
    // The letters count from A = 1 and have no zero, hence column - 1 in both places. 26 gives Z,
    // and 25 / 26 = 0 ends the loop; 27 gives A, then 26 / 26 = 1 gives another A, so AA; 36 gives
    // J, then A, so AJ.
    for (; column > 0; column = (column - 1) / 26)
        name.prepend(QChar(u'A' + (column - 1) % 26));
    return name;
}

class ReportWorkbookTest : public test::FolderFixture {
  protected:
    void SetUp() override {
        writeGeneratedSchool(folder);
        const Table& plan = folder.table(tables::ClassPlan);
        // The codes are trimmed on both sides because expectedCell looks them up trimmed. The
        // order of the records does not matter to the lookup.
        for (int number : plan.order())
            classNames.emplace(std::string(trim(plan.text(number, fields::ClassCode))),
                               trimmed(plan.text(number, fields::ClassName)));
    }

    // The workbook of a built report, in the layout's own page layout, as the reader sees it.
    std::vector<test::WorkbookSheet> written(const Report& report) {
        const QString path = folder.filePath(QStringLiteral("report.xlsx"));
        // Each call overwrites the same workbook, so it is read back at once. EXPECT is used
        // because the function returns a value.
        EXPECT_TRUE(writeReportWorkbook(path, report, report.layout.pageLayout()));
        return test::readWorkbook(path);
    }

    void expectPageSetupOfLayout(const test::WorkbookSheet& sheet, const ReportLayout& layout) {
        // In a workbook 8 stands for A3 paper and 9 for A4; a layout that is not A3 is expected on
        // A4.
        EXPECT_EQ(sheet.paper, layout.paper == QPageSize::A3 ? 8 : 9);
        EXPECT_EQ(sheet.orientation, QStringLiteral("landscape"));
        EXPECT_NEAR(sheet.marginsInch.left(), layout.marginsMm.left() / MmPerInch, 0.01);
        EXPECT_NEAR(sheet.marginsInch.top(), layout.marginsMm.top() / MmPerInch, 0.01);
        EXPECT_NEAR(sheet.marginsInch.right(), layout.marginsMm.right() / MmPerInch, 0.01);
        EXPECT_NEAR(sheet.marginsInch.bottom(), layout.marginsMm.bottom() / MmPerInch, 0.01);
        // One page wide and one page high: a sheet larger than its page is scaled down when it is
        // printed.
        EXPECT_TRUE(sheet.fitToPage);
        EXPECT_EQ(sheet.fitToWidth, 1);
        EXPECT_EQ(sheet.fitToHeight, 1);
    }

    // Every text in the layout's font; every cell of the grid below `firstGridRow` framed on all sides,
    // its text in the middle and wrapped.
    void expectGridLook(const test::WorkbookSheet& sheet, const ReportLayout& layout, int firstGridRow) {
        for (int row = 1; row <= sheet.rowCount(); ++row)
            for (int column = 1; column <= sheet.columnCount(); ++column) {
                const test::WorkbookCell& cell = sheet.at(row, column);
                const QString where = columnName(column) + QString::number(row);
                if (!cell.text.isEmpty()) {
                    EXPECT_EQ(cell.font, layout.fontFamily) << where.toStdString();
                    EXPECT_EQ(cell.horizontal, QStringLiteral("center")) << where.toStdString();
                    EXPECT_EQ(cell.vertical, QStringLiteral("center")) << where.toStdString();
                }
                // Rows above `firstGridRow`, such as the title's, are not checked for wrapping and
                // frame.
                if (row < firstGridRow)
                    continue;
                EXPECT_TRUE(cell.wrap) << where.toStdString();
                // `lines` holds the line style of each side; an empty one would be a side without
                // a line.
                EXPECT_EQ(cell.lines.count(QString()), 0) << where.toStdString();
            }
    }

    std::map<std::string, QString> classNames;
};

TEST_F(ReportWorkbookTest, EachClassOrTeacherHasASheetThatHoldsItsWeekAsTheTablesDo) {
    const struct {
        const char* layout;
        const char* table;
        const char* orderTag;
    } cases[] = {{"ki41", tables::ClassTimetables, fields::ClassCode},
                 {"ki41a", tables::ClassTimetables, fields::ClassCode},
                 {"ki41b", tables::ClassTimetables, fields::ClassCode},
                 {"ki42", tables::TeacherTimetables, ""},
                 {"ki42a", tables::TeacherTimetables, ""},
                 {"ki42b", tables::TeacherTimetables, ""}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.layout);
        const Report report = buildReport(folder, {each.layout, each.table, each.orderTag, {}});
        const bool teachers = report.layout.kind == ReportKind::TeacherTimetable;
        const std::vector<test::WorkbookSheet> sheets = written(report);

        // The week of every record the printout prints, in the table's order.
        const Table& table = folder.table(each.table);
        std::vector<int> printed;
        // A teacher record with a blank name gets no sheet, so it is left out here as well; class
        // records are all kept.
        for (int number : table.order(each.orderTag))
            if (!teachers || !isBlank(table.text(number, fields::TeacherName)))
                printed.push_back(number);
        ASSERT_EQ(sheets.size(), printed.size());
        for (std::size_t index = 0; index < printed.size(); ++index) {
            const test::WorkbookSheet& sheet = sheets[index];
            const int number = printed[index];
            const QString name =
                trimmed(table.text(number, teachers ? fields::TeacherName : fields::ClassName));
            SCOPED_TRACE(name.toStdString());
            // Classes are found by position, which holds because they are ordered by class code;
            // teachers are found by name, whatever their order in the table.
            const QString sheetName =
                teachers ? (CleanedTeacherNames.count(name) ? CleanedTeacherNames.at(name) : name)
                         : ClassSheetNames[index];
            EXPECT_EQ(sheet.name, sheetName);

            // The size is settled before single cells are asked for: a column of period labels and
            // the days, then the title, the day row and seven periods, 9 rows.
            ASSERT_EQ(sheet.columnCount(), 1 + report.layout.days) << "the layout's days and no more";
            ASSERT_EQ(sheet.rowCount(), 2 + PeriodsPerDay);
            EXPECT_EQ(sheet.merged, QStringList{QStringLiteral("A1:") + columnName(1 + report.layout.days) +
                                                QStringLiteral("1")});
            EXPECT_EQ(sheet.at(1, 1).text,
                      name + (teachers ? QStringLiteral("  任课表") : QStringLiteral("  课程表")));
            EXPECT_TRUE(sheet.at(1, 1).shrink) << "a long title is shrunk into its line";
            for (int day = 1; day <= report.layout.days; ++day)
                EXPECT_EQ(sheet.at(2, 1 + day).text, QString::fromStdString(dayLabel(day)));
            for (int period = 1; period <= PeriodsPerDay; ++period) {
                EXPECT_EQ(sheet.at(2 + period, 1).text, QString::fromStdString(periodLabel(period)));
                for (int day = 1; day <= report.layout.days; ++day) {
                    // Day and period lead back to the slot in the table: Wednesday's first period
                    // is slot 2 * 7 + 1 = 15, shown in row 3, column 4.
                    const std::string cell = table.text(number, slotFieldName(slotOf(day, period)));
                    const test::WorkbookCell& shown = sheet.at(2 + period, 1 + day);
                    EXPECT_EQ(shown.text, expectedCell(cell, teachers, classNames))
                        << dayLabel(day) << " " << periodLabel(period);
                    // The cell's own type is the course's, in bold as on the page.
                    EXPECT_TRUE(shown.text.isEmpty() ||
                                (shown.bold && shown.points == report.layout.coursePt))
                        << dayLabel(day) << " " << periodLabel(period);
                }
            }
            expectPageSetupOfLayout(sheet, report.layout);
            expectGridLook(sheet, report.layout, 2);
        }
    }
}

TEST_F(ReportWorkbookTest, TheWholeSchoolIsOneSheetARowAClassUnderItsTitle) {
    // Full-width digits, blank, colon and brackets, as an office types them with a Chinese input method.
    const QString title = QStringLiteral("２０２６学年　第一学期：全校总课表（初中）");
    for (const char* layout : {"ki43155", "ki43156", "ki43157"}) {
        SCOPED_TRACE(layout);
        const Report report =
            buildReport(folder, {layout, tables::ClassTimetables, fields::ClassCode, title});
        const int days = report.layout.days;
        const std::vector<test::WorkbookSheet> sheets = written(report);
        ASSERT_EQ(sheets.size(), 1u);
        const test::WorkbookSheet& sheet = sheets.front();
        // The sheet is named after the kind of report; the title goes into the first cell and does
        // not affect the name.
        EXPECT_EQ(sheet.name, QStringLiteral("全校总课表"));
        EXPECT_EQ(sheet.frozen, QStringLiteral("B4")) << "the class column and the heading rows stay in view";

        const Table& table = folder.table(tables::ClassTimetables);
        const std::vector<int> classes = table.order(fields::ClassCode);
        ASSERT_EQ(sheet.rowCount(), 3 + static_cast<int>(classes.size())) << "one row a class";
        // Seven columns a day follow the class column: five days give 1 + 5 * 7 = 36 columns, up
        // to AJ.
        ASSERT_EQ(sheet.columnCount(), 1 + days * PeriodsPerDay);
        // The title runs over the full width and 班级 over both heading rows. Each day spans its
        // seven periods: day 1 goes from column 2 to column 1 + 7 = 8, B2:H2, and day 2 covers
        // I2:O2.
        QStringList merged = {QStringLiteral("A1:") + columnName(sheet.columnCount()) + QStringLiteral("1"),
                              QStringLiteral("A2:A3")};
        for (int day = 1; day <= days; ++day)
            merged << columnName(2 + (day - 1) * PeriodsPerDay) + QStringLiteral("2:") +
                          columnName(1 + day * PeriodsPerDay) + QStringLiteral("2");
        // The lists are compared in text order, where AD2:AJ2 comes before B2:H2, and not in the
        // order of the columns.
        merged.sort();
        EXPECT_EQ(sheet.merged, merged);
        EXPECT_EQ(sheet.at(1, 1).text, title);
        EXPECT_EQ(sheet.at(2, 1).text, QStringLiteral("班级"));
        for (int day = 1; day <= days; ++day) {
            EXPECT_EQ(sheet.at(2, 2 + (day - 1) * PeriodsPerDay).text, QString::fromStdString(dayLabel(day)));
            // The numbers start again at 1 for each day: day 2, period 1 is in column 1 + 7 + 1 =
            // 9.
            for (int period = 1; period <= PeriodsPerDay; ++period)
                EXPECT_EQ(sheet.at(3, 1 + (day - 1) * PeriodsPerDay + period).text, QString::number(period));
        }
        for (std::size_t index = 0; index < classes.size(); ++index) {
            const int row = 4 + static_cast<int>(index);
            const int number = classes[index];
            EXPECT_EQ(sheet.at(row, 1).text, trimmed(table.text(number, fields::ClassName)));
            for (int day = 1; day <= days; ++day)
                for (int period = 1; period <= PeriodsPerDay; ++period) {
                    const std::string cell = table.text(number, slotFieldName(slotOf(day, period)));
                    // The whole-school sheet shows the course alone, so the teacher in the stored
                    // cell is not expected.
                    EXPECT_EQ(sheet.at(row, 1 + (day - 1) * PeriodsPerDay + period).text,
                              trimmed(courseOfClassCell(cell)))
                        << "row " << row << " " << dayLabel(day) << " " << periodLabel(period);
                }
        }
        expectPageSetupOfLayout(sheet, report.layout);
        expectGridLook(sheet, report.layout, 4);
    }
}

// The sheet prints as the page: its columns and rows add up to the page inside its margins. A text larger
// than its part of the page gets a wider column and a higher row instead of being cut.
TEST_F(ReportWorkbookTest, RowsAndColumnsFillThePageAndGrowForLargerType) {
    const struct {
        const char* layout;
        const char* table;
        double coursePt; // 0: the layout's own
    } cases[] = {{"ki41", tables::ClassTimetables, 0},
                 {"ki42b", tables::TeacherTimetables, 0},
                 {"ki43507", tables::ClassTimetables, 0},
                 {"ki41b", tables::ClassTimetables, 60},
                 {"ki43507", tables::ClassTimetables, 30}};
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << each.layout << " " << each.coursePt << " pt");
        Report report = buildReport(folder, {each.layout, each.table, {}, QStringLiteral("总课表")});
        // Changed in the built report before it is written, because the workbook takes its type
        // sizes from the report's layout.
        if (each.coursePt > 0)
            report.layout.coursePt = each.coursePt;
        const std::vector<test::WorkbookSheet> sheets = written(report);
        ASSERT_FALSE(sheets.empty());
        const test::WorkbookSheet& sheet = sheets.front();
        // paintRect is the page less its margins, the space the sheet is measured against.
        const QSizeF area = report.layout.pageLayout().paintRect(QPageLayout::Millimeter).size();
        // The 0.0 makes the sum a double; starting from 0 would cut every step to an int.
        const double width = std::accumulate(sheet.columnMm.begin(), sheet.columnMm.end(), 0.0);
        double height = 0;
        for (const auto& [row, points] : sheet.rowPoints)
            height += points * MmPerPoint;
        const bool wholeSchool = report.layout.kind == ReportKind::WholeSchool;
        const int firstCellRow = wholeSchool ? 4 : 3;
        const double cellHeight = sheet.rowPoints.at(firstCellRow) * MmPerPoint;
        // Index 1 is the second column, the first one with lessons. rowPoints is asked by row
        // number, which counts from 1.
        const double cellWidth = sheet.columnMm.at(1);
        if (each.coursePt == 0) {
            EXPECT_NEAR(width, area.width(), area.width() * 0.01);
            if (!wholeSchool) { // the whole school fills the page with the band's most classes only
                EXPECT_NEAR(height, area.height(), area.height() * 0.01);
            }
            continue;
        }
        // A Chinese character is one em wide; the course's two stand side by side on a class page and
        // one over the other on the whole-school sheet.
        const double em = each.coursePt * MmPerPoint;
        EXPECT_GE(cellWidth, (wholeSchool ? 1 : 2) * em);
        // A class page needs room for the detail line under the course; the whole-school sheet has
        // no such line.
        EXPECT_GE(cellHeight,
                  (wholeSchool ? 2 : 1) * em + (wholeSchool ? 0 : report.layout.detailPt * MmPerPoint));
        // The wider columns are not squeezed back into the page, so the sheet grows past it.
        EXPECT_GT(width, area.width());
    }
}

TEST_F(ReportWorkbookTest, AReportWithoutRecordsIsOneSheetWithoutRowsAndAFileThatCannotBeWrittenIsNotMade) {
    Report none = buildReport(folder, {"ki42", tables::TeacherTimetables, {}, {}});
    // The generated school has teachers, so the records are removed by hand; the layout stays.
    none.records.clear();
    const std::vector<test::WorkbookSheet> sheets = written(none);
    // A workbook needs at least one sheet, so a report without records still gets one, named after
    // its kind.
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets.front().name, QStringLiteral("任课表"));
    EXPECT_EQ(sheets.front().at(1, 1).text, QString());
    // A stage or grade chosen with nothing in it: the title and the headings over no row.
    Report noClasses =
        buildReport(folder, {"ki43155", tables::ClassTimetables, {}, QStringLiteral("总课表")});
    noClasses.records.clear();
    const std::vector<test::WorkbookSheet> empty = written(noClasses);
    ASSERT_EQ(empty.size(), 1u);
    // The title and the two heading rows remain: 3 + 0 classes.
    EXPECT_EQ(empty.front().rowCount(), 3);
    EXPECT_EQ(empty.front().at(1, 1).text, QStringLiteral("总课表"));

    const Report classes = buildReport(folder, {"ki41", tables::ClassTimetables, {}, {}});
    EXPECT_FALSE(writeReportWorkbook(folder.filePath(QStringLiteral("no-such-folder/report.xlsx")), classes,
                                     classes.layout.pageLayout()));
    EXPECT_FALSE(QDir(folder.filePath(QStringLiteral("no-such-folder"))).exists());
    // The report holds six classes, so the file is named after its kind and not after one class.
    EXPECT_EQ(defaultWorkbookName(classes), QStringLiteral("班级课表.xlsx"));
}

TEST(SheetNamesTest, MakesEveryNameValidAndUniqueWithoutRefusingAny) {
    const QString longName = QStringLiteral("实验中学").repeated(10);
    // Two characters and twenty that take two UTF-16 units each make 2 + 40 = 42 units. A sheet
    // name holds 31, and a cut there would split the fifteenth pair, so 2 + 14 * 2 = 30 are kept.
    const QString astral = QStringLiteral("初一") + QString::fromUcs4(U"\U00020000").repeated(20);
    // The order of the cases counts, as names given earlier decide later ones: TOM gets (2)
    // because Tom is taken. A name with nothing left becomes 任课表, and the second of these 任课表(2).
    // The repeated long name keeps 28 characters to leave room for the three of (2). In the last
    // case a cut to 31 still ends in 21 apostrophes, which have to go too.
    const struct {
        QString wanted;
        QString expected;
    } cases[] = {
        {QStringLiteral("初一(1)班"), QStringLiteral("初一(1)班")},
        {QStringLiteral("初一(1)班"), QStringLiteral("初一(1)班(2)")},
        {QStringLiteral("初一(1)班"), QStringLiteral("初一(1)班(3)")},
        {QStringLiteral("a[b]:c*d?e/f\\g"), QStringLiteral("abcdefg")},
        {QStringLiteral("'王芳'"), QStringLiteral("王芳")},
        {QStringLiteral("王芳"), QStringLiteral("王芳(2)")},
        {QStringLiteral("Tom"), QStringLiteral("Tom")},
        {QStringLiteral("TOM"), QStringLiteral("TOM(2)")},
        {QStringLiteral("history"), QStringLiteral("history(2)")},
        {QStringLiteral("  \t"), QStringLiteral("任课表")},
        {QStringLiteral("?*"), QStringLiteral("任课表(2)")},
        {longName, longName.left(31)},
        {longName, longName.left(28) + QStringLiteral("(2)")},
        {astral, astral.left(30)}, // never half a character
        {QStringLiteral("一二三四五六七八九十") + QStringLiteral("'").repeated(30),
         QStringLiteral("一二三四五六七八九十")},
    };
    // One object serves all the cases, because it has to remember the names it has given.
    SheetNames names;
    for (const auto& each : cases)
        EXPECT_EQ(names.take(each.wanted, QStringLiteral("任课表")), each.expected)
            << each.wanted.toStdString();
}

} // namespace
} // namespace tavrin
