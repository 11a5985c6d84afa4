#pragma once

#include "construction/fixed_lesson_range.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

class ProgramFolder;

// The work tables of the three print functions. Each copy replaces its target table.

// Class timetables: the grade list pc1 rebuilt from pckb2 with its fields 全班级代码 and 班级名称 only
// (grade code and grade name, in grade-code order); returns the grades.
std::vector<CodeAndName> rebuildTimetableGradeList(ProgramFolder& folder);
// The classes of pckb2 in class-code order.
std::vector<CodeAndName> timetableClasses(ProgramFolder& folder);
// kibj := the pckb2 records of the grade (class code beginning with the grade code), in class-code order.
void selectGradeForPrint(ProgramFolder& folder, std::string_view gradeCode);
// kibj := the pckb2 records whose 班级名称 equals the name, in class-code order.
void selectClassForPrint(ProgramFolder& folder, std::string_view className);

// Teacher timetables: the names of pcjsk in stored order, a record without name left out (it holds no
// lesson to print); pcjskp := every pcjsk record of that name.
std::vector<std::string> timetableTeachers(ProgramFolder& folder);
void selectTeacherForPrint(ProgramFolder& folder, std::string_view teacherName);

// Whole school: pc1 rebuilt from pcjh (all fields), pc2 from pc1 (the first grade of each stage, in stage
// order), pckb2_2 emptied and refilled with every record of pckb2. Returns the stages (stage digit and
// 学段 of pc2) and the grades (grade code and grade name of pc1); pckb2_2's count tells whether there is
// anything to print.
struct WholeSchoolLists {
    std::vector<CodeAndName> stages;
    std::vector<CodeAndName> grades;
};
WholeSchoolLists prepareWholeSchoolTables(ProgramFolder& folder);
// pc3 := the pckb2_2 records whose class code begins with the stage digit or grade code, in stored order;
// an empty code (nothing chosen) empties pc3. Returns the number of records selected.
int selectWholeSchoolPart(ProgramFolder& folder, std::string_view stageOrGradeCode);

} // namespace tavrin
