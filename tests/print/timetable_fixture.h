#pragma once

#include "data/program_folder.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tavrin::test {

// A class as the class plan pcjh and the class timetable pckb2 hold it, with its lessons by slot
// (course, teacher), all UTF-8.
struct ClassWeek {
    std::string code; // 全班级代码, e.g. "2101"
    std::string name; // 班级名称, e.g. "初一(1)班"
    std::map<int, std::pair<std::string, std::string>> lessons;
};

// A teacher as pcjsk holds it, with lessons by slot (course, class code).
struct TeacherWeek {
    std::string name;
    std::map<int, std::pair<std::string, std::string>> lessons;
};

// Appends the classes to pcjh (stage from the code's first digit) and to pckb2, in the order given.
void addClasses(ProgramFolder& folder, const std::vector<ClassWeek>& classes);
void addTeachers(ProgramFolder& folder, const std::vector<TeacherWeek>& teachers);

// `count` classes spread over the grades of the three stages, ten classes a grade, in class-code order,
// each with 语文 in slot 1 and, to tell the classes apart, 数学 in slot 2 + its row number (2 ... 49, then
// again from 2).
std::vector<ClassWeek> schoolOfClasses(int count);

} // namespace tavrin::test
