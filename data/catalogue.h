#pragma once

#include "dbf/table_schema.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

// Everything the program knows about its tables: name, fields in their fixed order, index tags, whether
// the table is permanent (made from here when missing at start-up) and its first contents. The names are
// those of table_names.h.
struct TableSpec {
    std::string name; // file name without ".dbf" (ASCII)
    TableSchema schema;
    bool permanent = false;
    // The records the table starts with, each as its values in field order (GBK); none when it starts
    // empty.
    std::function<std::vector<std::vector<std::string>>()> firstContents;
};

// Every table the program uses, in a fixed order: the plan tables, the timetable tables, the work tables
// and the temporary tables, whose fields are those of what they are copied from. The course teacher lists
// k01 ... k40 are not listed: they share one spec, found through findTableSpec() or courseTeacherListSpec().
const std::vector<TableSpec>& tableCatalogue();
// The spec of a named table (the course teacher lists "k01" ... "k40" in lower case included); nullptr for
// an unknown name. A code read from data goes through courseTeacherListName() first.
const TableSpec* findTableSpec(std::string_view name);
// The one spec of the course teacher lists: the single field 姓名 (8 bytes); its name is "kNN", a
// placeholder: each list is the table named by its course code.
const TableSpec& courseTeacherListSpec();

// The catalogue's course codes "k01" ... "k40", in code order.
const std::vector<std::string>& courseCodes();
// The period plan's teacher field of a course: its code followed by "0" (k01 -> k010).
std::string courseTeacherField(std::string_view courseCode);
// The teacher register's course fields in the order the screen shows them: 任教科目, 兼任科目1 ... 兼任科目5;
// and its code fields p0 ... p5, one for each of those in the same order.
const std::vector<std::string>& teacherCourseFields();
const std::vector<std::string>& teacherCourseCodeFields();
// The names the course catalogue starts with (UTF-8), in code order: 政治 (k01) ... 打扫 (k40).
const std::vector<std::string>& initialCourseNames();
// A course code read from data, accepted only as k01 ... k40 (either letter case); the lower-case table
// name of its course teacher list, or nothing.
std::optional<std::string> courseTeacherListName(std::string_view code);

} // namespace tavrin
