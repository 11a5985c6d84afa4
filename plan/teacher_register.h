#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

class Table;

// The teacher register pj: one record per teacher, in the order entered (record numbers are positions),
// with a running number, a name and a main and five additional courses chosen by name from pckbz.

// Every 课程名 of the course catalogue in stored order, as stored (the empty name of record 1 included):
// what the course lists offer.
std::vector<std::string> offeredCourseNames(const Table& courseCatalogue);

// An empty register gets one empty teacher numbered 1, so that the screen always has a record to show.
void prepareTeacherRegister(Table& teachers);

// A new teacher after the last record: numbered one more than the last record (not the largest number),
// and with the last record's main course, so that a run of teachers of one course is entered without
// choosing it again. Returns the new record number.
int addTeacher(Table& teachers);

// The register never becomes empty through deleting.
bool canDeleteTeacher(const Table& teachers);
// Removes the teacher at that record from the file at once; returns the record to show afterwards: the
// one that took its place, or the new last record when the last was deleted.
int deleteTeacher(Table& teachers, int record);

// The number as typed (nothing typed is 0).
void enterTeacherNumber(Table& teachers, int record, int number);
// The widest number the number field holds.
int largestTeacherNumber(const Table& teachers);
// The name as typed, kept as storedName() keeps a name: ASCII and full-width blanks at both ends dropped,
// cut at a whole character to the field's width.
void enterTeacherName(Table& teachers, int record, std::string_view typedName);
// One of teacherCourseFields() set to a course name (the empty name empties it).
void chooseTeacherCourse(Table& teachers, int record, std::string_view field, std::string_view courseName);

} // namespace tavrin
