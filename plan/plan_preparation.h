#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tavrin {

class ProgramFolder;

// What the period plan screen is given once the plan is prepared.
struct PreparedPlan {
    // 课程名 of every course catalogue record in stored order, GBK as stored: element 0 is record 1 (never a
    // course of the plan), element n is record n + 1, the course with code number n. Always 41 elements.
    std::vector<std::string> courseNames;
    // The course teacher lists made for the named courses, by table name ("k01"), in catalogue order;
    // each is open in the folder.
    std::vector<std::string> teacherLists;
};

// Brings the derived plan data up to date before the period plan is entered:
// - pckb1 is rewritten in class-code order, gets a record for every class of pcjh it lacks (appended after
//   the sorted ones, with zero periods, no teachers and a zero total) and loses the records of classes
//   pcjh no longer holds;
// - each teacher's six course names in pj become course codes in p0 ... p5 (an empty or unknown name, an
//   empty code);
// - pj_1 and one course teacher list per named course are made afresh and filled from the register in
//   register order, each teacher once per course.
// Ends with pckb1, pckbz and the teacher lists open. Nothing (and no table touched) when pcjh holds no
// class.
std::optional<PreparedPlan> preparePlan(ProgramFolder& folder);

// The teachers the list of a course (0 ... 39 in code order) holds, GBK names in stored order; none when
// the course has no list (its catalogue name is empty).
std::vector<std::string> courseTeachers(ProgramFolder& folder, const PreparedPlan& prepared,
                                        std::size_t course);

} // namespace tavrin
