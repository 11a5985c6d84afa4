// Field writes spread over several tables, put in place as one commit.
#include "dbf/field_changes.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"
#include "tests/support/crash_points.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Widths are in GBK bytes: 8 hold four Chinese characters, 4 hold two. The empty second list
// leaves the tables without index tags.
const TableSchema Names{{textField("姓名", 8), textField("科目", 4)}, {}};

class FieldChangesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::appendRows(folder().create("pjwork", Names),
                         {{{"姓名", "王芳"}, {"科目", "语文"}}, {{"姓名", "李明"}, {"科目", "数学"}}});
        // The same name as in record 1 of pjwork, so a change sent to the wrong table shows in the
        // expected texts.
        test::appendRows(folder().create("pj_1", Names), {{{"姓名", "王芳"}, {"科目", "体育"}}});
    }
    ProgramFolder& folder() { return temp_.folder(); }
    // Every record of a table as "姓名/科目;".
    std::string records(std::string_view table) {
        std::string text;
        for (int number = 1; number <= folder().table(table).recordCount(); ++number)
            text += test::fieldText(folder().table(table), number, "姓名") + "/" +
                    test::fieldText(folder().table(table), number, "科目") + ";";
        return text;
    }
    QString path() const { return temp_.path(); }

  private:
    test::TempFolder temp_;
};

TEST_F(FieldChangesTest, EveryChangeLandsInItsTableRecordAndField) {
    // The changes alternate between the tables, and two of them hit different fields of one
    // record, so neither may undo the other. 欧阳明月子 needs 10 bytes and the field has 8.
    commitFieldChanges(folder(), {{"pjwork", 1, "姓名", gbk("赵强")},
                                  {"pj_1", 1, "科目", gbk("美术")},
                                  {"pjwork", 1, "科目", gbk("外语")},
                                  {"pjwork", 2, "姓名", gbk("欧阳明月子")}});

    EXPECT_EQ(records("pjwork"), "赵强/外语;欧阳明月/数学;") << "a longer name is cut at a whole character";
    EXPECT_EQ(records("pj_1"), "王芳/美术;");
}

TEST_F(FieldChangesTest, NoChangesWriteNothing) {
    // Both snapshots are taken with the tables closed, so that they compare the files in the same
    // state.
    folder().closeAll();
    const std::string before = test::snapshotOfFolder(path());
    commitFieldChanges(folder(), {});
    folder().closeAll();
    EXPECT_EQ(test::snapshotOfFolder(path()), before);
}

} // namespace
} // namespace tavrin
