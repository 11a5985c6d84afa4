#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <string>

namespace tavrin {

// What a report shows: one class per page, one teacher per page, or many classes on one page.
enum class ReportKind { ClassTimetable, TeacherTimetable, WholeSchool };

// A stored report layout: which records it is made for and how its pages look. The name, kind, days and
// band are fixed by the program; paper, orientation, margins and fonts are the school's to change in the
// layout's definition file.
struct ReportLayout {
    std::string name; // "ki41", "ki42b", "ki43507"
    ReportKind kind = ReportKind::ClassTimetable;
    int days = 5;        // 5, 6 or 7 school days
    int bandClasses = 0; // whole school: the most classes the page is sized for; 0 for the other kinds
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    QMarginsF marginsMm; // left, top, right, bottom
    QString fontFamily;
    double titlePt = 0;   // the page title
    double headingPt = 0; // day and period headings, class names of the whole-school rows
    double coursePt = 0;  // the course of a cell
    double detailPt = 0;  // the teacher or class under the course (class and teacher pages)

    QPageLayout pageLayout() const {
        return QPageLayout(QPageSize(paper), orientation, marginsMm, QPageLayout::Millimeter);
    }
    bool operator==(const ReportLayout&) const = default;
};

} // namespace tavrin
