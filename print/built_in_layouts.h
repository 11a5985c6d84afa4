#pragma once

#include "report_layout.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

// The most classes one whole-school page holds; a larger selection is printed by stage or grade.
inline constexpr int MaxWholeSchoolClasses = 50;

// The 45 layouts the program brings, made from one table of parameters: the class timetables ki41,
// ki41a, ki41b and the teacher timetables ki42, ki42a, ki42b for 5, 6 and 7 days, and the 39 whole-school
// layouts "ki43" + the band's upper class count in two digits + the days (ki43155 ... ki43507).
const std::vector<ReportLayout>& builtInLayouts();
// The built-in layout of that name, or nothing.
std::optional<ReportLayout> builtInLayout(std::string_view name);

// Layout names by kind and days (5, 6, 7): "ki41", "ki41a", "ki41b"; "ki42", "ki42a", "ki42b".
std::string classLayoutName(int days);
std::string teacherLayoutName(int days);
// The whole-school layout for a number of classes: the first band whose upper bound is at least
// `classes` (0 classes take the lowest band); nothing above 50 classes.
std::optional<std::string> wholeSchoolLayoutName(int classes, int days);

// The family the layout files are written in when the layout names none that the system has.
QString defaultReportFontFamily();

} // namespace tavrin
