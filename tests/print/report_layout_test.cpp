/*
 * Checks the built-in report layouts and the text files through which a school can change them.
 * The first tests look at names, at the choice of a whole-school layout by class count and week
 * length, and at whether its text fits the page by real font metrics. The `LayoutFileTest` cases
 * then put files under layout names in a test folder and load them: a missing file is created, a
 * changed or re-encoded one is taken over, and a damaged one ends in a `Failure` whose hint names
 * the file. `path`, `write` and `damagedHint` give these cases one common file name and expected
 * message.
 */
#include "print/built_in_layouts.h"
#include "print/layout_file.h"
#include "print/whole_school_painter.h"
#include "tests/support/folder_fixture.h"

#include "dbf/failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QStringEncoder>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <set>

namespace tavrin {
namespace {

TEST(BuiltInLayoutsTest, TheFamilyHoldsTheSixWeekLayoutsAndThirtyNineWholeSchoolOnes) {
    std::set<std::string> names;
    // The set drops repeated names, so two layouts sharing one would bring the family of 45 down
    // to 44.
    for (const ReportLayout& layout : builtInLayouts())
        names.insert(layout.name);
    EXPECT_EQ(names.size(), 45u) << "names are unique";
    for (const char* name : {"ki41", "ki41a", "ki41b", "ki42", "ki42a", "ki42b", "ki43155", "ki43157",
                             "ki43187", "ki43366", "ki43407", "ki43455", "ki43507"})
        EXPECT_TRUE(names.count(name)) << name;
    EXPECT_EQ(builtInLayout("ki41b")->days, 7);
    EXPECT_EQ(builtInLayout("ki42a")->kind, ReportKind::TeacherTimetable);
    EXPECT_EQ(builtInLayout("ki43306")->bandClasses, 30);
    EXPECT_FALSE(builtInLayout("ki43515"));
}

// Class count and week length both end up in the name: 16 classes over 5 days pass the band of 15,
// fit that of 18 and give "ki43185". No classes at all still get the smallest band, and 51 exceed
// the largest, so there is no name.
TEST(BuiltInLayoutsTest, BandPickingTakesTheFirstBandThatHoldsTheClasses) {
    const struct {
        int classes;
        int days;
        const char* layout; // nullptr: no layout
    } cases[] = {
        {0, 5, "ki43155"},  {15, 5, "ki43155"}, {16, 5, "ki43185"}, {18, 6, "ki43186"},
        {19, 7, "ki43207"}, {37, 5, "ki43405"}, {50, 7, "ki43507"}, {51, 5, nullptr},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << each.classes << " classes, " << each.days << " days");
        const std::optional<std::string> picked = wholeSchoolLayoutName(each.classes, each.days);
        if (each.layout) {
            // Must stop the test here, since the next lines dereference the optional.
            ASSERT_TRUE(picked);
            EXPECT_EQ(*picked, each.layout);
            EXPECT_TRUE(builtInLayout(*picked)) << "the picked layout exists";
        } else {
            EXPECT_FALSE(picked);
        }
    }
    EXPECT_EQ(classLayoutName(5) + classLayoutName(6) + classLayoutName(7), "ki41ki41aki41b");
    EXPECT_EQ(teacherLayoutName(6), "ki42a");
}

// On the default paper every whole-school layout prints at 6 pt or more, a two-character course fits its
// cell in the real font, in one line or one character over the other as the painter stacks it, and the
// longest class name fits the name column, as the painter lays the page out.
TEST(BuiltInLayoutsTest, WholeSchoolLayoutsAreLegibleAndHoldTheirText) {
    // Nothing is painted; the writer only serves as the device that the fonts are measured
    // against.
    QTemporaryFile pdf;
    ASSERT_TRUE(pdf.open());
    QPdfWriter device(&pdf);
    device.setResolution(600);
    // At 600 dots per inch a millimetre is about 23.6 device units; every measured width and
    // height is divided by this before it is compared with the page.
    const double unitsPerMm = device.logicalDpiX() / 25.4;
    // Passing the device makes the point size resolve at its 600 dpi; metrics for the screen would
    // not match `unitsPerMm`.
    const auto metricsAt = [&](const ReportLayout& layout, double points) {
        QFont font(layout.fontFamily);
        font.setPointSizeF(points);
        return QFontMetricsF(font, &device);
    };
    for (const ReportLayout& layout : builtInLayouts()) {
        if (layout.kind != ReportKind::WholeSchool)
            continue;
        SCOPED_TRACE(layout.name);
        EXPECT_GE(layout.coursePt, 6.0);
        EXPECT_GE(layout.headingPt, 6.0);
        // The paint rectangle excludes the margins, so larger margins shrink every cell below.
        const QSizeF page = layout.pageLayout().paintRect(QPageLayout::Millimeter).size();
        // Each day takes seven columns and the class name the width of three. A 5-day week has 38,
        // so a page 400 mm wide gives columns of about 10.5 mm and cells of 9.7 mm.
        const double columnMm = page.width() / (layout.days * 7 + 3);
        const double cellMm = columnMm - 0.8; // inside the padding on either side
        // Title and two heading lines come off the height first, converted from points to
        // millimetres and scaled by 1.8. With a 20 pt title and 10 pt headings that is 25.4 mm;
        // the rest is shared by the largest number of classes the band allows.
        const double rowMm =
            (page.height() - (layout.titlePt + 2 * layout.headingPt) * 25.4 / 72 * 1.8) / layout.bandClasses;
        const QFontMetricsF course = metricsAt(layout, layout.coursePt);
        const bool across = course.horizontalAdvance(QStringLiteral("语文")) / unitsPerMm <= cellMm &&
                            course.height() / unitsPerMm <= rowMm;
        // Stacked characters are measured by their ink, not by the line height, which includes
        // space above and below; each may use half the row.
        const bool stacked =
            course.horizontalAdvance(QStringLiteral("语")) / unitsPerMm <= cellMm &&
            course.tightBoundingRect(QStringLiteral("语")).height() / unitsPerMm <= rowMm / 2;
        EXPECT_TRUE(across || stacked) << layout.coursePt << " pt in " << cellMm << " x " << rowMm << " mm";
        // The name has its own type size, so it is measured apart from the course text, against
        // three columns less the padding.
        const QFontMetricsF name = metricsAt(layout, wholeSchoolNamePt(layout));
        EXPECT_LE(name.horizontalAdvance(QStringLiteral("高三(12)班")) / unitsPerMm, 3 * columnMm - 0.8);
        EXPECT_LE(name.height() / unitsPerMm, rowMm);
    }
}

class LayoutFileTest : public test::FolderFixture {
  protected:
    QString path(const char* name) const { return folder.filePath(layoutFileName(name)); }

    // The line under the damaged-file text: the file, and that deleting it brings the built-in layout back.
    std::string damagedHint(const char* name) const {
        // Compared as a whole with the hint of the failure, so wording, path and separators must
        // match exactly.
        return (QStringLiteral("报表格式文件 ") + QDir::toNativeSeparators(path(name)) +
                QStringLiteral(" 有误。删除这个文件，程序下次打印时重新写出原来的格式。"))
            .toStdString();
    }

    // Opening for writing truncates, so a loop can reuse one name. The bytes go out untranslated,
    // which keeps line ends and encoding marks as given. A failed assertion leaves only this
    // helper, not the calling test.
    void write(const char* name, const QByteArray& text) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

TEST_F(LayoutFileTest, AMissingFileIsWrittenFromTheBuiltInLayoutAndReadsBackAsIt) {
    for (const ReportLayout& builtIn : builtInLayouts()) {
        SCOPED_TRACE(builtIn.name);
        // The first load finds no file and creates it; the second load below then has to parse it,
        // which proves that writing and reading agree on every field.
        EXPECT_EQ(loadReportLayout(folder, builtIn.name), builtIn);
        EXPECT_TRUE(QFile::exists(path(builtIn.name.c_str())));
        EXPECT_EQ(loadReportLayout(folder, builtIn.name), builtIn) << "read again from the file";
    }
}

// Start-up writes every layout a folder lacks, so a school finds them all to change; its own stay.
TEST_F(LayoutFileTest, EveryMissingFileIsWrittenAtOnceAndTheSchoolsOwnStay) {
    QByteArray own = layoutFileText(*builtInLayout("ki42"));
    // The changed size marks the file as the school's own: had it been overwritten, the load at
    // the end would give 22. It must therefore be written before the missing files are.
    own.replace("课程字号 = 22", "课程字号 = 18");
    write("ki42", own);
    writeMissingLayoutFiles(folder);
    for (const ReportLayout& builtIn : builtInLayouts())
        EXPECT_TRUE(QFileInfo(path(builtIn.name.c_str())).isFile()) << builtIn.name;
    EXPECT_EQ(loadReportLayout(folder, "ki42").coursePt, 18);
}

// A folder or a FIFO under a layout's name is a damaged file, never opened and never waited on.
TEST_F(LayoutFileTest, AnythingButAFileUnderTheNameIsADamagedFile) {
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "FIFO" : "folder");
        const QByteArray name = QFile::encodeName(path("ki41"));
        // Opening a FIFO for reading blocks until a writer comes, and none does here, so a loader
        // that opened it would hang the test.
        ASSERT_EQ(fifo ? ::mkfifo(name.constData(), 0644) : ::mkdir(name.constData(), 0755), 0);
        try {
            loadReportLayout(folder, "ki41");
            ADD_FAILURE() << "accepted";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.kind(), FailureKind::DamagedFile);
            EXPECT_EQ(failure.hint(), damagedHint("ki41"));
        }
        // Frees the name, since the second round creates its FIFO under the same path.
        ASSERT_EQ(fifo ? ::unlink(name.constData()) : ::rmdir(name.constData()), 0);
    }
}

TEST_F(LayoutFileTest, TheSchoolsChangesToPaperMarginsAndTypeAreTaken) {
    QByteArray text = layoutFileText(*builtInLayout("ki43505"));
    // Lower case checks that the paper name is matched without regard to case.
    text.replace("纸张 = A3", "纸张 = a4");
    text.replace("方向 = 横向", "方向 = 纵向");
    // Four different values reveal a mixed-up order: the file lists left, top, right, bottom, as
    // `QMarginsF` takes them.
    text.replace("边距 = 10 10 10 10", "边距 = 5 6 7 8.5");
    text.replace("标题字号 = 20", "标题字号 = 16.5");
    write("ki43505", "\xEF\xBB\xBF" + text.replace("\n", "\r\n")); // as a Windows editor saves it
    const ReportLayout layout = loadReportLayout(folder, "ki43505");
    EXPECT_EQ(layout.paper, QPageSize::A4);
    EXPECT_EQ(layout.orientation, QPageLayout::Portrait);
    EXPECT_EQ(layout.marginsMm, QMarginsF(5, 6, 7, 8.5));
    EXPECT_EQ(layout.titlePt, 16.5);
    EXPECT_EQ(layout.bandClasses, 50);
}

// An office editor saves a file in its own encoding: "ANSI" (GBK on a Chinese desktop), UTF-8 with or
// without the mark, or Unicode with its mark; each reads as the school wrote it.
TEST_F(LayoutFileTest, AFileSavedInAnEditorsEncodingIsRead) {
    QByteArray utf8 = layoutFileText(*builtInLayout("ki42a"));
    utf8.replace("课程字号 = 22", "课程字号 = 18");
    utf8.replace("字体 = Noto Sans CJK SC", "字体 = 宋体");
    // Decoded once to characters, so that every case encodes the very same text, with Windows line
    // ends.
    const QString text = QString::fromUtf8(utf8).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    const struct {
        const char* what;
        // Storing a `QByteArray` makes the lazy result of `encode()` run while its temporary
        // encoder still exists.
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", text.toUtf8()},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"GBK", QStringEncoder("GBK").encode(text)},
        {"UTF-16 with its mark",
         QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom).encode(text)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        write("ki42a", each.bytes);
        const ReportLayout layout = loadReportLayout(folder, "ki42a");
        // The number alone would survive a wrong guess between UTF-8 and GBK, as digits are the
        // same bytes in both; the font name would not.
        EXPECT_EQ(layout.coursePt, 18);
        EXPECT_EQ(layout.fontFamily, QStringLiteral("宋体"));
    }
}

// Each case spoils a good file in one place. Week length, kind and name stand in the file but are
// not the school's to change: "ki41" with 6 days is refused, whereas another paper or type size is
// accepted.
TEST_F(LayoutFileTest, ADamagedFileIsADamagedFileFailure) {
    const QByteArray good = layoutFileText(*builtInLayout("ki41"));
    const struct {
        const char* what;
        QByteArray from;
        QByteArray to;
    } cases[] = {
        {"a line without key", "字体 =", "字体"},
        {"an unknown key", "纸张 = A4", "纸张 = A4\n颜色 = 红"},
        {"a key given twice", "纸张 = A4", "纸张 = A4\n纸张 = A3"},
        {"a missing key", "课程字号 = 22\n", ""},
        {"an unknown paper", "纸张 = A4", "纸张 = 报纸"},
        {"an unknown orientation", "方向 = 横向", "方向 = 斜向"},
        {"three margins", "边距 = 15 15 15 15", "边距 = 15 15 15"},
        {"margins that leave no paper", "边距 = 15 15 15 15", "边距 = 15 100 15 100"},
        {"a type size of zero", "课程字号 = 22", "课程字号 = 0"},
        {"a type size that is no number", "课程字号 = 22", "课程字号 = 大"},
        {"another week length", "天数 = 5", "天数 = 6"},
        {"another kind", "种类 = 班级课表", "种类 = 任课表"},
        {"another name", "报表 = ki41", "报表 = ki42"},
        {"no font", "字体 = Noto Sans CJK SC", "字体 ="},
        {"bytes that are no text", "纸张 = A4", "\xFF\xFE\x00\x01"},
        {"bytes that are neither UTF-8 nor GBK", "纸张 = A4", "\xE7\xBA\xB8\xFF = A4"},
    };
    ASSERT_TRUE(good.contains("字体 = Noto Sans CJK SC")) << "the fixture's font";
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        QByteArray damaged = good;
        // Without a match the replacement would do nothing, and the intact file would load and be
        // reported as wrongly accepted.
        ASSERT_TRUE(damaged.contains(each.from));
        damaged.replace(each.from, each.to);
        write("ki41", damaged);
        try {
            loadReportLayout(folder, "ki41");
            // Does not throw or return, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.kind(), FailureKind::DamagedFile);
            EXPECT_NE(std::string(failure.what()).find("ki41.txt"), std::string::npos) << failure.what();
            EXPECT_EQ(failure.hint(), damagedHint("ki41"));
        }
    }
}

} // namespace
} // namespace tavrin
