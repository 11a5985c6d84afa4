#pragma once

#include <string_view>

namespace tavrin {

class ProgramFolder;

// Makes pcjskc the one-record week of the teacher of a class cell: the name of the first record of pcjsk
// that bears it and, in each slot, the class code of that record's lesson there (blank where free). A
// teacher without a record, and a cell without a teacher, give a record with no name and no class.
void fillTeacherWeekView(ProgramFolder& folder, std::string_view classCell);

} // namespace tavrin
