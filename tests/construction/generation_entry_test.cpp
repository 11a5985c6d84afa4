#include "construction/generation_entry.h"

#include "data/program_folder.h"
#include "data/table.h"
#include "tests/construction/generation_fixture.h"
#include "tests/support/scripted_messages.h"
#include "tests/support/temp_folder.h"
#include "ui/entry_context.h"
#include "ui/message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace tavrin {
namespace {

using test::ScriptedMessages;

const QString WrongData = QStringLiteral("数据有误，不能继续排课！\n\n请重新初始化数据！");
const QString NothingToPlace = QStringLiteral("课表已经生成或库中无数据！\n\n请重新初始化数据！");

// Notes the caption and the two lines of every progress screen ki23 that comes up.
class ProgressScreenWatch : public QObject {
  public:
    ProgressScreenWatch() { qApp->installEventFilter(this); }
    ~ProgressScreenWatch() override { qApp->removeEventFilter(this); }
    QStringList seen;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && widget && widget->objectName() == QStringLiteral("ki23"))
            seen << widget->windowTitle()
                 << widget->findChild<QLabel*>(QStringLiteral("firstLineLabel"))->text()
                 << widget->findChild<QLabel*>(QStringLiteral("secondLineLabel"))->text();
        return false;
    }
};

class GenerationEntryTest : public testing::Test {
  protected:
    std::unique_ptr<test::TempFolder> temp = test::TempFolder::withPermanentTables();
    ProgramFolder& folder = temp->folder();
    QWidget mainWindow;
    ui::EntryContext context{&mainWindow, folder};

    // One class of three slots; a teacher with `periods` lessons in it.
    void school(int periods) {
        test::writeClasses(folder, {{"0101", "一(1)班"}});
        test::writeLoad(folder, {{"0101", "语文", periods, "张三"}});
        test::writeSlots(folder, {{"0101", {2, 3, 1}}});
        folder.closeAll();
    }
};

TEST_F(GenerationEntryTest, SuccessBehindTheProgressScreenBuildsTheTimetables) {
    school(2);
    ScriptedMessages messages;
    ProgressScreenWatch watch;

    ki23(context);

    EXPECT_EQ(watch.seen, (QStringList{QStringLiteral("提示"), QStringLiteral("计算机正在生成新课表!"),
                                       QStringLiteral("请 等 待......")}));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("新课表自动生成完成！"));
    EXPECT_EQ(messages.last().title, QStringLiteral("提示"));
    EXPECT_EQ(messages.last().style, ui::StyleOkExclamation);
    EXPECT_FALSE(folder.isOpen("pckb3"));
    const test::Week week = test::classWeeks(folder).at("0101");
    EXPECT_EQ(week[2], "语文  张三");
    EXPECT_EQ(week[3], "语文  张三");
    EXPECT_EQ(week[1], "");
}

// Kept lessons the run could not put back are named with the outcome, the class by its name.
TEST_F(GenerationEntryTest, KeptLessonsNotPutBackAreNamedWithTheOutcome) {
    for (bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds);
        temp = test::TempFolder::withPermanentTables();
        ProgramFolder& fresh = temp->folder();
        ui::EntryContext freshContext{&mainWindow, fresh};
        test::writeClasses(fresh, {{"0101", "一(1)班"}});
        test::writeLoad(fresh, {{"0101", "语文", succeeds ? 2 : 4, "张三"}});
        test::writeSlots(fresh, {{"0101", {2, 3, 1}}});
        test::appendRows(fresh.table("pckb3bak"), {test::takenSlot("0101", 10, "语文", "张三")});
        fresh.closeAll();
        ScriptedMessages messages;

        ki23(freshContext);

        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.last().text, (succeeds ? QStringLiteral("新课表自动生成完成！") : WrongData) +
                                            QStringLiteral("\n\n以下保留的固定课时没有排入：\n"
                                                           "一(1)班 星期二第三节 语文：本班没有这一节"));
        EXPECT_EQ(messages.last().title, succeeds ? QStringLiteral("提示") : QStringLiteral("警告"));
    }
}

TEST_F(GenerationEntryTest, FailureIsReportedAndAskedToInitialiseAgain) {
    school(4);
    ScriptedMessages messages;

    ki23(context);

    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text, WrongData);
    EXPECT_EQ(messages.last().title, QStringLiteral("警告"));
    EXPECT_EQ(messages.last().style, ui::StyleOkExclamation);
    EXPECT_EQ(folder.table("pckb2").recordCount(), 0);
}

// Nothing runs when there is nothing to fill or an earlier run has to be undone by a new initialisation.
TEST_F(GenerationEntryTest, RefusalsShowTheirMessageAndRunNothing) {
    struct Case {
        const char* name;
        int periods;    // 0: no initialised timetable at all
        bool runBefore; // one run already made (it fails with 4 periods, succeeds with 2)
        bool takeAllSlots;
        QString text;
        QString title;
    };
    const std::vector<Case> cases{
        {"not initialised", 0, false, false, QStringLiteral("没有初始化课表!"), QStringLiteral("警告")},
        {"after a failed run", 4, true, false, WrongData, QStringLiteral("警告")},
        {"after a successful run", 2, true, false, NothingToPlace, QStringLiteral("提示")},
        {"no free slot", 2, false, true, NothingToPlace, QStringLiteral("提示")},
    };
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.name);
        temp = test::TempFolder::withPermanentTables();
        ProgramFolder& fresh = temp->folder();
        ui::EntryContext freshContext{&mainWindow, fresh};
        if (refused.periods > 0) {
            test::writeClasses(fresh, {{"0101", "一(1)班"}});
            test::writeLoad(fresh, {{"0101", "语文", refused.periods, "张三"}});
            test::writeSlots(fresh, {{"0101", {2, 3, 1}}});
        }
        if (refused.takeAllSlots)
            for (int slot = 1; slot <= 3; ++slot)
                test::pin(fresh, "0101", slot, "体育", "");
        fresh.closeAll();
        if (refused.runBefore) {
            ScriptedMessages first;
            ki23(freshContext);
        }
        const QByteArray slotsBefore = test::fileBytesOf(fresh.tablePath("pckb3"));
        ScriptedMessages messages;
        ProgressScreenWatch watch;

        ki23(freshContext);

        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.last().text, refused.text);
        EXPECT_EQ(messages.last().title, refused.title);
        EXPECT_EQ(messages.last().style, ui::StyleOkExclamation);
        EXPECT_TRUE(watch.seen.isEmpty());
        EXPECT_FALSE(fresh.isOpen("pckb3"));
        EXPECT_EQ(test::fileBytesOf(fresh.tablePath("pckb3")), slotsBefore);
    }
}

} // namespace
} // namespace tavrin
