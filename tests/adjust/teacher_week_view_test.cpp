#include "adjust/teacher_week_view.h"
#include "data/table_names.h"
#include "tests/adjust/timetable_fixture.h"
#include "tests/support/folder_fixture.h"

#include <gtest/gtest.h>

namespace tavrin::test {
namespace {

// 王芳 teaches two classes; 王芳芳 is another teacher; 欧阳明月 fills all eight bytes of a cell's teacher;
// the record without name is that of the lessons without teacher.
class TeacherWeekViewTest : public FolderFixture {
  protected:
    void SetUp() override {
        addTeacherTimetable(folder, "", {});
        addTeacherTimetable(folder, "王芳",
                            {{1, {"语文", "2101"}}, {9, {"作文", "2102"}}, {49, {"语文", "2101"}}});
        addTeacherTimetable(folder, "王芳芳", {{2, {"数学", "2103"}}});
        addTeacherTimetable(folder, "欧阳明月", {{3, {"外语", "2104"}}});
        folder.closeAll();
    }

    // The view as "name|slot=class,..." read from disk.
    std::string view() {
        folder.closeAll();
        const Table& table = folder.table(tables::TeacherWeekView);
        EXPECT_EQ(table.recordCount(), 1);
        std::string text = fieldText(table, 1, fields::TeacherName) + "|";
        for (int slot = 1; slot <= SlotsPerWeek; ++slot)
            if (const std::string code = fieldText(table, 1, slotFieldName(slot)); !code.empty())
                text += std::to_string(slot) + "=" + code + ",";
        return text;
    }
};

TEST_F(TeacherWeekViewTest, HoldsTheClassCodesOfTheTeacherOfTheCell) {
    const struct {
        const char* what;
        std::string cell;
        std::string view;
    } cases[] = {
        {"a teacher of two classes", classCell(gbk("语文"), gbk("王芳")), "王芳|1=2101,9=2102,49=2101,"},
        {"the teacher whose name begins alike", classCell(gbk("数学"), gbk("王芳芳")), "王芳芳|2=2103,"},
        {"a teacher whose name fills the cell", classCell(gbk("外语"), gbk("欧阳明月")), "欧阳明月|3=2104,"},
        {"a teacher without record", classCell(gbk("体育"), gbk("赵强")), "|"},
        {"a lesson without teacher", classCell(gbk("班会"), ""), "|"},
        {"an empty cell", std::string(ClassCellWidth, ' '), "|"},
        {"an empty text", "", "|"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        fillTeacherWeekView(folder, each.cell);
        EXPECT_EQ(view(), each.view);
    }
    // Only the four bytes of the class code are written into the view's wider fields.
    fillTeacherWeekView(folder, classCell(gbk("语文"), gbk("王芳")));
    folder.closeAll();
    EXPECT_EQ(folder.table(tables::TeacherWeekView).text(1, slotFieldName(9)), "2102      ");
}

} // namespace
} // namespace tavrin::test
