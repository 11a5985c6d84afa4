#pragma once

// The stored names of the school's tables and of the fields the program reads and writes, each spelt here
// and nowhere else; the catalogue builds its specs from them. A misspelt name fails to compile instead of
// failing when the table is opened. Each is a plain character array, so that it stands wherever its text
// would: as a std::string, a std::string_view or a C string.
//
// Names made by rule come from the functions that make them: the slot fields 第一节 ... 第四十九节 from
// slotFieldName() (week_grid.h), the period plan's course fields k01 ... k40 and k010 ... k400 from
// courseCodes() and courseTeacherField(), the teacher register's course fields from teacherCourseFields()
// and teacherCourseCodeFields(), the course teacher lists from courseTeacherListName() (catalogue.h).
namespace tavrin {

namespace tables {

// The plan tables.
inline constexpr char ClassPlan[] = "pcjh";
inline constexpr char CourseCatalogue[] = "pckbz";
inline constexpr char TeacherRegister[] = "pj";
// The structure every course teacher list is copied from.
inline constexpr char TeacherListTemplate[] = "pj_1";
inline constexpr char PeriodPlan[] = "pckb1";
inline constexpr char HelpTexts[] = "kbhelp";

// The timetable tables.
inline constexpr char LoadList[] = "pckb4";
// The load records of the teachers who teach in one class only, and those of the others.
inline constexpr char SingleClassLoads[] = "pckb4_1";
inline constexpr char SeveralClassLoads[] = "pckb4_2";
inline constexpr char SlotTable[] = "pckb3";
inline constexpr char KeptFixedLessons[] = "pckb3bak";
inline constexpr char BusyList[] = "pcmz";
inline constexpr char ClassTimetables[] = "pckb2";
inline constexpr char TeacherTimetables[] = "pcjsk";
// The week of the one teacher whom the teacher pop-up shows.
inline constexpr char TeacherWeekView[] = "pcjskc";

// Work tables of single screens.
inline constexpr char FixedLessonCourses[] = "pckbz1";
inline constexpr char VenueQueryResult[] = "pckb2_1";
inline constexpr char WholeSchoolTimetables[] = "pckb2_2";
// One record per grade, and one per school stage.
inline constexpr char GradeList[] = "pc1";
inline constexpr char StageList[] = "pc2";
// The class timetables of the chosen stage or grade on the whole-school sheet, and of the chosen grade or
// class for the class print; the timetable of the chosen teacher.
inline constexpr char WholeSchoolSelection[] = "pc3";
inline constexpr char ClassSelection[] = "kibj";
inline constexpr char TeacherSelection[] = "pcjskp";

// Temporary tables.
inline constexpr char ClassPlanInCodeOrder[] = "pcjh-";
inline constexpr char PeriodPlanInCodeOrder[] = "pckb1-";
inline constexpr char SlotTableInRandomOrder[] = "pckb3-";
inline constexpr char LoadsOfTeacher[] = "pc3001#";
inline constexpr char LoadsOfTeacherInClass[] = "pc3002#";
inline constexpr char SlotTableBySlotKey[] = "pckb3_";
inline constexpr char SlotsOfClass[] = "pc102#";
inline constexpr char TeacherNames[] = "pckb4#";
inline constexpr char SlotsOfTeacher[] = "pckb3#";

} // namespace tables

// A stored name that means different things in different tables ("m") has a name for each meaning.
namespace fields {

// The class plan; the code and name of a class also begin the period plan, the class timetables and the
// work tables copied from them.
inline constexpr char Stage[] = "学段";
inline constexpr char ClassCodeInStage[] = "班级代码";
inline constexpr char ClassCode[] = "全班级代码";
inline constexpr char ClassName[] = "班级名称";

// The course catalogue (课程名 also of the fixed lessons' course list).
inline constexpr char CourseName[] = "课程名";
inline constexpr char CourseCode[] = "课程代码";

// The teacher register. 姓名 is the teacher's name in every table that names a teacher by it: the
// register, the course teacher lists, the load list and the teacher timetables.
inline constexpr char TeacherNumber[] = "编号";
inline constexpr char TeacherName[] = "姓名";
inline constexpr char MainCourse[] = "任教科目";

// The period plan: the class's periods in a week.
inline constexpr char WeeklyTotal[] = "课时合计";

// The help texts.
inline constexpr char HelpTopic[] = "m";
inline constexpr char HelpText[] = "h";

// The load list; 科目 is also the course of a slot record.
inline constexpr char LoadClassCode[] = "班级代号";
inline constexpr char Course[] = "科目";
inline constexpr char Periods[] = "节数";
inline constexpr char ClassTotal[] = "课时总数";

// The slot table and its kept fixed lessons.
inline constexpr char SlotClassCode[] = "p1";
inline constexpr char SlotKey[] = "p";
inline constexpr char SlotRandom[] = "pp";
inline constexpr char SlotTeacher[] = "教师";
inline constexpr char SlotTaken[] = "w";

// The busy list: a slot number in two digits.
inline constexpr char BusySlot[] = "m";

} // namespace fields

} // namespace tavrin
