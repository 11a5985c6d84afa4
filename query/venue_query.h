#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

class ProgramFolder;
class Table;

// The courses the venue query offers: every named 课程名 of the course catalogue, in stored order, as
// stored (GBK).
std::vector<std::string> venueQueryCourses(const Table& courseCatalogue);

// Refills the work table pckb2_1 for one course (GBK; trailing blanks do not count) from the class
// timetable pckb2 and the class plan pcjh. The first record is the summary "全校" + the course in 班级名称
// and, in every slot field, how many of the classes below have the course in that slot ("0" for none).
// Then one record per class of pcjh, in its stored order, with every field pckb2_1 shares with pcjh and
// the course name in the slots where that class's timetable holds the course. A timetable cell holds only
// the first 4 bytes of a course name, so a longer name is matched by those bytes. Classes are matched by
// class code. Nothing of an earlier query stays.
void fillVenueQuery(ProgramFolder& folder, std::string_view course);

} // namespace tavrin
