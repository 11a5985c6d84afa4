#pragma once

#include "fixed_lesson_range.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

class ProgramFolder;

// Rebuilds the grade list pc1 from the classes pcjh: the first class of every grade, in grade-code order,
// with all fields of pcjh, its class code turned into the grade code (一(1)班 of 1101 -> 11) and its class
// name into the grade name (小一, 初二, 高一). Returns the grades as pc1 now holds them.
std::vector<CodeAndName> rebuildGradeList(ProgramFolder& folder);
// The same from another table of classes that has 全班级代码 (with its index tag) and 班级名称, such as the
// class timetable pckb2, keeping only the listed fields (all when empty).
std::vector<CodeAndName> rebuildGradeList(ProgramFolder& folder, std::string_view source,
                                          const std::vector<std::string>& fieldNames);

// The classes of pcjh in class-code order.
std::vector<CodeAndName> classesInCodeOrder(ProgramFolder& folder);

} // namespace tavrin
