#pragma once

#include <string>
#include <string_view>

namespace tavrin {

class ProgramFolder;

// The teacher named in a class cell: bytes 5-14 with the blanks at both ends removed; empty for an
// empty cell or a lesson without teacher.
std::string teacherNamedInCell(std::string_view classCell);

// Makes pcjskc the one-record week of the teacher of a class cell: the name of the first record of pcjsk
// that bears it and, in each slot, the class code of that record's lesson there (blank where free). A
// teacher without a record, and a cell without a teacher, give a record with no name and no class.
void fillTeacherWeekView(ProgramFolder& folder, std::string_view classCell);

} // namespace tavrin
