#include "construction/generation.h"
#include "generation_fixture.h"

#include "data/table_names.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace tavrin::test {
namespace {

struct Pin {
    std::string classCode;
    int slot;
    std::string course;
    std::string teacher;
};

// A small school as initialisation and pinning leave it.
struct School {
    std::vector<Lesson> load;
    std::vector<ClassSlots> slotOrders;
    std::vector<Pin> pins;
};

void write(ProgramFolder& folder, const School& school) {
    writeClasses(folder, {{"0101", "一(1)班"}, {"0102", "一(2)班"}, {"0103", "一(3)班"}});
    writeLoad(folder, school.load);
    writeSlots(folder, school.slotOrders);
    for (const Pin& pin : school.pins)
        test::pin(folder, pin.classCode, pin.slot, pin.course, pin.teacher);
    folder.closeAll();
}

// 李四 takes slot 1 in the first class and so closes it to himself in the third, where his two lessons
// then need slot 2, which 张三's pinned lesson holds.
School pinnedSchool() {
    return {{{"0101", "数学", 1, "李四"},
             {"0103", "数学", 2, "李四"},
             {"0101", "语文", 2, "张三"},
             {"0102", "外语", 3, "王五"}},
            {{"0101", slotsUpTo(3)}, {"0102", slotsUpTo(3)}, {"0103", slotsUpTo(3)}},
            {{"0103", 2, "体育", "张三"}}};
}

// Reads the slot table: every slot of the classes holds a lesson, every planned period is there once,
// no teacher has two lessons at one slot number, and the pinned lessons are where they were pinned.
void expectWholeSoundTimetable(ProgramFolder& folder, const School& school) {
    std::map<std::tuple<std::string, std::string, std::string>, int> planned, placed;
    for (const Lesson& lesson : school.load)
        planned[{lesson.classCode, lesson.course, lesson.teacher}] += lesson.periods;
    for (const Pin& pin : school.pins)
        planned[{pin.classCode, pin.course, pin.teacher}] += 1;
    std::set<std::pair<std::string, int>> teacherSlots;
    const Table& table = folder.table(tables::SlotTable);
    for (int number = 1; number <= table.recordCount(); ++number) {
        const std::string classCode = utf8Trimmed(table.text(number, fields::SlotClassCode));
        const int slot = slotOfKey(table.text(number, fields::SlotKey));
        const std::string course = utf8Trimmed(table.text(number, fields::Course));
        const std::string teacher = utf8Trimmed(table.text(number, fields::SlotTeacher));
        EXPECT_EQ(table.text(number, fields::SlotTaken), "*")
            << classCode << " slot " << slot << " left free";
        ++placed[{classCode, course, teacher}];
        EXPECT_TRUE(teacherSlots.insert({teacher, slot}).second) << teacher << " twice in slot " << slot;
    }
    EXPECT_EQ(placed, planned);
    for (const Pin& pin : school.pins) {
        const int number = table.seek(fields::SlotKey, slotKey(pin.classCode, pin.slot));
        EXPECT_EQ(utf8Trimmed(table.text(number, fields::Course)), pin.course);
        EXPECT_EQ(utf8Trimmed(table.text(number, fields::SlotTeacher)), pin.teacher);
    }
    EXPECT_EQ(folder.table(tables::LoadList).count([](const Record& record) { return record.deleted(); }), 0);
    EXPECT_EQ(folder.table(tables::ClassTimetables).recordCount(), 3);
}

// Schools that can be placed but where the pass takes its first choices and gets stuck: 张三 and 李四
// take slots 1 and 2 in the first class, which leaves 李四 no slot in the third, where 张三 holds slots 2
// and 3.
TEST(PlacementCompletionTest, FinishesWhereThePassGetsStuck) {
    const std::vector<std::pair<const char*, School>> cases{
        {"first choices collide",
         {{{"0101", "语文", 1, "张三"},
           {"0103", "语文", 2, "张三"},
           {"0101", "数学", 1, "李四"},
           {"0102", "数学", 1, "李四"},
           {"0103", "数学", 1, "李四"},
           {"0101", "外语", 1, "王五"},
           {"0102", "外语", 2, "王五"}},
          {{"0101", slotsUpTo(3)}, {"0102", slotsUpTo(3)}, {"0103", slotsUpTo(3)}},
          {}}},
        {"a pinned lesson closes its slot to its teacher", pinnedSchool()},
    };
    for (const auto& [name, school] : cases) {
        SCOPED_TRACE(name);
        const auto temp = TempFolder::withPermanentTables();
        ProgramFolder& folder = temp->folder();
        write(folder, school);
        ASSERT_FALSE(passAlone(folder).result.placed);

        ASSERT_TRUE(generateTimetables(folder));
        expectWholeSoundTimetable(folder, school);
    }
}

// The pinned case has one answer only: 张三 cannot teach in slot 2, so 李四 must.
TEST(PlacementCompletionTest, PinnedLessonStaysAndItsTeacherKeepsOutOfItsSlot) {
    const auto temp = TempFolder::withPermanentTables();
    ProgramFolder& folder = temp->folder();
    write(folder, pinnedSchool());

    ASSERT_TRUE(generateTimetables(folder));
    EXPECT_EQ(slotsOf(folder, "0101", "李四"), (std::vector<int>{2}));
    EXPECT_EQ(slotsOf(folder, "0101", "张三"), (std::vector<int>{1, 3}));
    EXPECT_EQ(slotsOf(folder, "0103", "李四"), (std::vector<int>{1, 3}));
    EXPECT_EQ(classWeeks(folder).at("0103")[2], "体育  张三");
    // The busy list is the last teacher's, as after a pass that placed everything.
    EXPECT_EQ(busyList(folder), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(teacherWeeks(folder).at("张三")[2], "体育  0103");
}

// Data that no placement can fit: the run fails, the tables stay exactly as the pass left them, and the
// diagnosis names what the counting shows (nothing, when the loads are merely too tight).
TEST(PlacementCompletionTest, UnplaceableDataFailsAsThePassLeftItAndSaysWhy) {
    struct Case {
        const char* name;
        School school;
        PlacementDiagnosis expected;
    };
    const std::vector<ClassSlots> twoClasses{{"0101", slotsUpTo(3)}, {"0102", {2, 3, 1}}};
    const std::vector<Case> cases{
        {"a teacher with more lessons than the slots of his classes",
         {{{"0101", "语文", 2, "张三"},
           {"0102", "语文", 2, "张三"},
           {"0101", "数学", 1, "李四"},
           {"0102", "数学", 1, "王五"}},
          twoClasses,
          {}},
         {{}, {{gbk("张三"), 4, 3, 3}}}},
        {"a teacher whose pinned lesson leaves too few slots",
         {{{"0101", "语文", 2, "张三"},
           {"0102", "语文", 1, "张三"},
           {"0101", "数学", 1, "李四"},
           {"0102", "数学", 1, "王五"}},
          twoClasses,
          {{"0102", 3, "体育", "张三"}}},
         {{}, {{gbk("张三"), 3, 3, 2}}}},
        {"a class with more lessons than slots",
         {{{"0101", "语文", 3, "张三"}}, {{"0101", slotsUpTo(2)}}, {}},
         {{{"0101", gbk("一(1)班"), 3, 2}}, {{gbk("张三"), 3, 2, 2}}}},
        {"lessons without a teacher, which never share a slot",
         {{{"0101", "班会", 1, ""}, {"0102", "班会", 1, ""}}, {{"0101", {1}}, {"0102", {1}}}, {}},
         {{}, {{"", 2, 1, 1}}}},
        {"three teachers for the two slots their pins leave in one class",
         {{{"0101", "语文", 1, "张三"}, {"0101", "数学", 1, "李四"}, {"0101", "外语", 1, "王五"}},
          {{"0101", slotsUpTo(3)}, {"0102", slotsUpTo(3)}, {"0103", slotsUpTo(3)}, {"0104", slotsUpTo(3)}},
          {{"0102", 3, "体育", "张三"}, {"0103", 3, "体育", "李四"}, {"0104", 3, "体育", "王五"}}},
         {}},
    };
    for (const Case& impossible : cases) {
        SCOPED_TRACE(impossible.name);
        const auto temp = TempFolder::withPermanentTables();
        ProgramFolder& folder = temp->folder();
        write(folder, impossible.school);
        const PassAlone pass = passAlone(folder);
        ASSERT_FALSE(pass.result.placed);

        GenerationReport report;
        EXPECT_FALSE(generateTimetables(folder, &report));
        expectTablesAsThePassLeftThem(folder, pass);
        EXPECT_EQ(report.diagnosis, impossible.expected);
        EXPECT_EQ(folder.table(tables::ClassTimetables).recordCount(), 0);
        EXPECT_EQ(folder.table(tables::TeacherTimetables).recordCount(), 0);
    }
}

} // namespace
} // namespace tavrin::test
