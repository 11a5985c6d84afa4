#include "built_in_layouts.h"

#include "report_geometry.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace tavrin {

namespace {

constexpr std::array<int, 3> WeekLengths = {5, 6, 7};
// Upper class counts of the whole-school bands; a band takes the classes above the one before it.
constexpr std::array<int, 13> WholeSchoolBands = {15, 18, 20, 22, 25, 28, 30, 32, 34, 36, 40, 45, 50};

constexpr double LargestWholeSchoolCoursePt = 16;

// One timetable a page: A4 across, wide enough for seven day columns of a two-character course in large
// type with the teacher or class under it.
ReportLayout weekPageLayout(std::string name, ReportKind kind, int days) {
    ReportLayout layout;
    layout.name = std::move(name);
    layout.kind = kind;
    layout.days = days;
    layout.paper = QPageSize::A4;
    layout.orientation = QPageLayout::Landscape;
    layout.marginsMm = QMarginsF(15, 15, 15, 15);
    layout.fontFamily = defaultReportFontFamily();
    layout.titlePt = 26;
    layout.headingPt = 14;
    layout.coursePt = 22;
    layout.detailPt = 12;
    return layout;
}

double roundedDownToHalf(double points) {
    return std::floor(points * 2) / 2;
}

// Many classes a page: A3 across. The course type is as large as a cell allows for a two-character course,
// side by side in one line or, where the rows are high and the cells narrow, one character over the
// other (the painter stacks a course that does not fit across), so the band's most classes fill the page.
// The geometry is the whole-school painter's.
ReportLayout wholeSchoolLayout(int band, int days) {
    ReportLayout layout;
    layout.name = "ki43" + std::to_string(band) + std::to_string(days);
    layout.kind = ReportKind::WholeSchool;
    layout.days = days;
    layout.bandClasses = band;
    layout.paper = QPageSize::A3;
    layout.orientation = QPageLayout::Landscape;
    layout.marginsMm = QMarginsF(10, 10, 10, 10);
    layout.fontFamily = defaultReportFontFamily();
    layout.titlePt = 20;
    layout.headingPt = 10;
    layout.detailPt = 0;

    const WholeSchoolGeometry geometry =
        wholeSchoolGeometry(layout, layout.pageLayout().paintRect(QPageLayout::Millimeter).size(), band);
    const double rowHeight = geometry.rowHeight;
    const double usableWidth = geometry.cellWidth - 1.0;
    const double lineHeight = 1.5 * MmPerPoint; // the CJK font's line is 1.45 em high
    const double acrossPt = std::min(usableWidth / (2 * MmPerPoint), rowHeight / lineHeight);
    const double stackedPt = std::min(usableWidth / MmPerPoint, rowHeight / (2 * lineHeight));
    layout.coursePt = roundedDownToHalf(std::min(std::max(acrossPt, stackedPt), LargestWholeSchoolCoursePt));
    return layout;
}

std::vector<ReportLayout> makeBuiltInLayouts() {
    std::vector<ReportLayout> layouts;
    for (int days : WeekLengths)
        layouts.push_back(weekPageLayout(classLayoutName(days), ReportKind::ClassTimetable, days));
    for (int days : WeekLengths)
        layouts.push_back(weekPageLayout(teacherLayoutName(days), ReportKind::TeacherTimetable, days));
    for (int band : WholeSchoolBands)
        for (int days : WeekLengths)
            layouts.push_back(wholeSchoolLayout(band, days));
    return layouts;
}

// "" for 5 days, "a" for 6, "b" for 7.
std::string weekLengthSuffix(int days) {
    return days == 6 ? "a" : days == 7 ? "b" : "";
}

} // namespace

const std::vector<ReportLayout>& builtInLayouts() {
    static const std::vector<ReportLayout> layouts = makeBuiltInLayouts();
    return layouts;
}

std::optional<ReportLayout> builtInLayout(std::string_view name) {
    const std::vector<ReportLayout>& layouts = builtInLayouts();
    const auto found = std::find_if(layouts.begin(), layouts.end(),
                                    [&](const ReportLayout& each) { return each.name == name; });
    if (found == layouts.end())
        return std::nullopt;
    return *found;
}

std::string classLayoutName(int days) {
    return "ki41" + weekLengthSuffix(days);
}

std::string teacherLayoutName(int days) {
    return "ki42" + weekLengthSuffix(days);
}

std::optional<std::string> wholeSchoolLayoutName(int classes, int days) {
    for (int band : WholeSchoolBands)
        if (classes <= band)
            return "ki43" + std::to_string(band) + std::to_string(days);
    return std::nullopt;
}

// The one place that knows which Chinese fonts a system has: the Noto CJK family where it is installed
// (Linux), SimSun on a Windows desktop, else whatever family the system gives for Chinese text.
QString defaultReportFontFamily() {
    const QStringList installed = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    for (const QString& wanted :
         {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("SimSun"), QStringLiteral("Microsoft YaHei")})
        if (installed.contains(wanted))
            return wanted;
    return installed.isEmpty() ? QStringLiteral("Noto Sans CJK SC") : installed.front();
}

} // namespace tavrin
