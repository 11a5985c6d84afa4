/*
 * Tests the dialogue around deleting all data: ki54 asks first, deletes on Yes and then tells the
 * user to look over the course names. ScriptedMessages hands out its answers in order and records
 * what was shown, so it must exist before ki54 is called. Tables are compared before and after to
 * see what was touched.
 */
#include "maint/delete_all.h"
#include "maint/delete_all_entry.h"

#include "data/table_names.h"
#include "tests/maint/maint_fixture.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/scripted_messages.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::ScriptedMessages;

const QString Question =
    QStringLiteral("删除全部数据供新用户第一次使用！\n\n系统将清除所有数据！\n\n真的删除所能数据吗？");
const QString Deleted = QStringLiteral("全部数据删除完成！\n\n请浏览科目名称[开课科目更改]，\n\n"
                                       "如发现没有您所需要的科目，\n\n请更改不需要的科目！");

class DeleteAllEntryTest : public test::ScreenFixture {
  protected:
    void SetUp() override { test::writeSchool(folder, 2, 0); }
};

TEST_F(DeleteAllEntryTest, AsksWithNoAsTheDefaultAndNoChangesNothing) {
    // Takes in the folder's files before the question, so that a change to any of them after No is
    // found.
    const auto before = test::folderFiles(temp->path());
    ScriptedMessages messages({ui::AnswerNo});

    ki54(context);

    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text, Question);
    EXPECT_EQ(messages.last().title, QStringLiteral("警告"));
    EXPECT_EQ(messages.last().style, ui::StyleYesNoQuestionDefaultNo);
    EXPECT_EQ(test::folderFiles(temp->path()), before);
}

TEST_F(DeleteAllEntryTest, YesEmptiesTheTablesAndPointsToTheCourseNames) {
    // These two tables must come through both deletions unchanged.
    const auto kept = test::dumpTables(folder, {tables::CourseCatalogue, tables::KeptFixedLessons});
    // Twice: on tables already empty the question and the message are the same.
    ScriptedMessages messages({ui::AnswerYes, ui::AnswerOk, ui::AnswerYes, ui::AnswerOk});

    ki54(context);
    // Checked between the two runs, so the second call really starts from empty tables.
    for (const std::string& name : tablesEmptiedByDeleteAll())
        EXPECT_EQ(folder.table(name).recordCount(), 0) << name;
    ki54(context);

    EXPECT_EQ(messages.texts(), (QStringList{Question, Deleted, Question, Deleted}));
    // Each run shows two messages, the question at index 0 and the closing message at index 1.
    EXPECT_EQ(messages.shown()[1].title, QStringLiteral("警告"));
    EXPECT_EQ(messages.shown()[1].style, ui::StyleOkExclamation);
    EXPECT_EQ(test::dumpTables(folder, {tables::CourseCatalogue, tables::KeptFixedLessons}), kept);
}

} // namespace
} // namespace tavrin
