/*
 * Runs ki43, which prints the timetables of many classes on one sheet, and checks the layout,
 * table and title it requests. A test stores a generated school, opens the choice screen and acts
 * on it from a callback. The whole school is previewed straight from there, while a stage or grade
 * is picked on a further screen that stays open beside it. The title confirmed with OK is shared
 * state: it goes into the later requests until the choice screen is cancelled.
 */
#include "print/print_entries.h"
#include "print/whole_school_title.h"
#include "tests/print/chosen_size.h"
#include "tests/print/preview_recorder.h"
#include "tests/print/timetable_fixture.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/scripted_messages.h"

#include "ui/message_box.h"
#include "ui/pick_list.h"

#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::clickButton;
using test::runWithWindow;

// Chinese comes in through the input method, not as key presses.
void typeTitle(QWidget* screen, const QString& title) {
    // Replaces whatever text the box holds; the title takes effect only when the choice screen is
    // confirmed.
    auto* edit = test::findAs<QLineEdit>(screen, QStringLiteral("titleEdit"));
    edit->setFocus();
    edit->setText(title);
}

// Expected both for a whole school and for a single stage that is too large.
const QString TooMany = QStringLiteral("班级数超过50，请按学段或年级打印总课表！");

class WholeSchoolPrintEntryTest : public test::ScreenFixture {
  protected:
    // Opens ki43 over a school of `classes` (ten a grade, primary grades first) and lets `act` work on it.
    void onChoice(int classes, const std::function<void(QWidget*)>& act) {
        // The classes are added to those already stored, so a test that calls this repeatedly has
        // to empty both class tables first.
        test::addClasses(folder, test::schoolOfClasses(classes));
        folder.closeAll();
        runWithWindow(
            QStringLiteral("ki43"), [&] { ki43(context); }, act);
    }

    // Leaves the choice unconfirmed; pressing OK is up to the caller.
    static void choose(QWidget* screen, const char* range, const char* size) {
        test::findAs<QRadioButton>(screen, QString::fromLatin1(range))->click();
        test::findAs<QRadioButton>(screen, QString::fromLatin1(size))->click();
    }

    // Confirms on the choice screen and works on the stage or grade screen it opens, which stays open
    // until `act` closes it.
    static void onSelection(QWidget* choiceScreen, const char* name,
                            const std::function<void(QWidget*)>& act) {
        // The click returns with the new screen open, since that screen is not modal. It can
        // therefore be looked up directly, without a nested runWithWindow.
        clickButton(choiceScreen, QStringLiteral("okButton"));
        QWidget* screen = test::topLevelNamed(QString::fromLatin1(name));
        // On failure this leaves just the helper, before `act` could be handed a null screen; the
        // calling test goes on.
        ASSERT_TRUE(screen) << name << " is shown";
        EXPECT_FALSE(screen->isModal());
        EXPECT_TRUE(choiceScreen->isVisible()) << "the choice screen stays open";
        act(screen);
        // The screen is quit here after `act` returns, so `act` has to leave it open.
        clickButton(screen, QStringLiteral("quitButton"));
        EXPECT_FALSE(screen->isVisible());
    }

    test::PreviewRecorder previews;
};

TEST_F(WholeSchoolPrintEntryTest, NoClassTimetableIsToldAndOpensNothing) {
    test::ScriptedMessages messages;
    // No class was added by this test, and the fixture stores none by itself, so the timetable is
    // empty.
    test::expectNoWindow([&] { ki43(context); });
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("没有生成课表！"));
    EXPECT_EQ(messages.last().style, ui::StyleOkExclamation);
}

TEST_F(WholeSchoolPrintEntryTest, TheSizeOpensOnTheShortestWeekThatShowsEveryLesson) {
    test::addClasses(folder, test::schoolOfClasses(3));
    // The 3 equals the number of classes added just above.
    test::expectTheSizeOpensOnTheWeekOfEveryLesson(folder, tables::ClassTimetables, 3,
                                                   classCell(gbk("体育"), gbk("李明")),
                                                   QStringLiteral("ki43"), [&] { ki43(context); });
}

TEST_F(WholeSchoolPrintEntryTest, TheWholeSchoolTakesTheLayoutOfItsBandAndAbove50TheMessage) {
    // The layout name is ki43, then the largest class count of the band, then the days. 16 classes
    // over six days take the band up to 18 and so ki43186, while 19 classes over five days move on
    // to ki43205. The counts sit at the edges of the bands, where a wrong comparison would show.
    const struct {
        int classes;
        const char* size;
        const char* layout; // nullptr: the message
    } cases[] = {
        {15, "fiveDaysOption", "ki43155"},  {16, "sixDaysOption", "ki43186"},
        {18, "sevenDaysOption", "ki43187"}, {19, "fiveDaysOption", "ki43205"},
        {50, "sevenDaysOption", "ki43507"}, {51, "fiveDaysOption", nullptr},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << each.classes << " classes");
        // Without emptying both tables the second case would run on 15 + 16 = 31 classes and take
        // the layout of another band.
        folder.table(tables::ClassPlan).empty();
        folder.table(tables::ClassTimetables).empty();
        // Created anew for each case, so that the count of messages below belongs to this case
        // alone.
        test::ScriptedMessages messages;
        onChoice(each.classes, [&](QWidget* screen) {
            typeTitle(screen, QStringLiteral("2026年秋季总课表"));
            choose(screen, "wholeSchoolOption", each.size);
            clickButton(screen, QStringLiteral("okButton"));
            EXPECT_TRUE(screen->isVisible()) << "the choice screen stays open";
            // Checked for the refused 51 classes too: confirming sets the title even when no
            // preview follows.
            EXPECT_EQ(wholeSchoolTitle(), std::optional<QString>(QStringLiteral("2026年秋季总课表")));
            if (each.layout) {
                EXPECT_TRUE(messages.shown().empty());
                const test::PreviewRecorder::Preview preview = previews.takeOne();
                // The title travels in the last field of the request, which the teacher reports
                // leave empty.
                EXPECT_EQ(
                    preview.request,
                    (ReportRequest{
                        each.layout, tables::WholeSchoolTimetables, {}, QStringLiteral("2026年秋季总课表")}));
                EXPECT_EQ(preview.names.size(), each.classes);
            } else {
                EXPECT_TRUE(previews.previews.empty());
                ASSERT_EQ(messages.shown().size(), 1u);
                EXPECT_EQ(messages.last().text, TooMany);
                EXPECT_EQ(messages.last().title, QStringLiteral("警告"));
                EXPECT_EQ(messages.last().style, ui::StyleOkExclamation);
            }
            // Closes the choice screen and so lets onChoice return; the title is checked after
            // that.
            clickButton(screen, QStringLiteral("cancelButton"));
        });
        EXPECT_FALSE(wholeSchoolTitle()) << "C取消 removes the title";
    }
}

TEST_F(WholeSchoolPrintEntryTest, StageAndGradeScreensPrintEachChoiceAloneUnderTheConfirmedTitle) {
    // 60 primary classes (six grades of ten) and 5 junior ones.
    onChoice(65, [&](QWidget* choice) {
        typeTitle(choice, QStringLiteral("第一学期"));
        choose(choice, "stageOption", "sixDaysOption");
        // The six-day size chosen above selects ki43b among the stage screens.
        onSelection(choice, "ki43b", [&](QWidget* screen) {
            EXPECT_EQ(screen->windowTitle(), QStringLiteral("全校总课表（学段）"));
            EXPECT_EQ(test::findAs<QLabel>(screen, QStringLiteral("pickLabel"))->text(),
                      QStringLiteral("请选择学段"));
            // The title box alone changes no title until the next confirmation.
            typeTitle(choice, QStringLiteral("改了没确定"));

            ASSERT_TRUE(test::chooseItem(screen, QStringLiteral("pickList"), QStringLiteral("初中")));
            clickButton(screen, QStringLiteral("okButton"));
            test::PreviewRecorder::Preview preview = previews.takeOne();
            // The 5 junior classes fall into the band up to 15, whatever the size of the whole
            // school. The title is still the one confirmed when this screen was opened, not the
            // text typed since.
            EXPECT_EQ(
                preview.request,
                (ReportRequest{"ki43156", tables::WholeSchoolSelection, {}, QStringLiteral("第一学期")}));
            EXPECT_EQ(preview.names.size(), 5);
            EXPECT_EQ(preview.names.front(), QStringLiteral("初一(1)班"));

            // Set up just before the choice that is refused, so the texts below come from that
            // one.
            test::ScriptedMessages messages;
            ASSERT_TRUE(test::chooseItem(screen, QStringLiteral("pickList"), QStringLiteral("小学")));
            clickButton(screen, QStringLiteral("okButton"));
            EXPECT_TRUE(previews.previews.empty()) << "60 classes have no layout";
            EXPECT_EQ(messages.texts(), QStringList{TooMany});
            // The selection is written before the class count is judged, so the table is filled
            // although no preview comes.
            EXPECT_EQ(folder.table(tables::WholeSchoolSelection).recordCount(), 60)
                << "pc3 holds the stage's classes";
        });

        // The same choice screen is used again; it stayed open behind the stage screen.
        choose(choice, "gradeOption", "sevenDaysOption");
        // Opening this screen presses OK on the choice screen, and that confirms the title typed
        // during the stage run.
        onSelection(choice, "ki43f", [&](QWidget* screen) {
            EXPECT_EQ(screen->windowTitle(), QStringLiteral("全校总课表（年级）"));
            EXPECT_EQ(test::findAs<QLabel>(screen, QStringLiteral("pickLabel"))->text(),
                      QStringLiteral("请选择年级"));
            // Unlike the teacher screen, which does nothing without a name, this one previews even
            // when nothing is chosen.
            clickButton(screen, QStringLiteral("okButton"));
            test::PreviewRecorder::Preview preview = previews.takeOne();
            EXPECT_EQ(
                preview.request,
                (ReportRequest{"ki43157", tables::WholeSchoolSelection, {}, QStringLiteral("改了没确定")}))
                << "nothing chosen: the lowest band over an empty table";
            // The 60 classes left in the selection table by the refused stage must not show up
            // here.
            EXPECT_TRUE(preview.names.isEmpty());

            // Second primary grade: rows 10 to 19 of the generated school, codes 1201 to 1210.
            ASSERT_TRUE(test::chooseItem(screen, QStringLiteral("pickList"), QStringLiteral("小二")));
            clickButton(screen, QStringLiteral("okButton"));
            preview = previews.takeOne();
            EXPECT_EQ(preview.request.layoutName, "ki43157");
            // An ASSERT, because front() and back() below need a list that is not empty.
            ASSERT_EQ(preview.names.size(), 10);
            EXPECT_EQ(preview.names.front(), QStringLiteral("二(1)班"));
            EXPECT_EQ(preview.names.back(), QStringLiteral("二(10)班"));
        });
        clickButton(choice, QStringLiteral("cancelButton"));
    });
}

TEST_F(WholeSchoolPrintEntryTest, StageScreensOfEachWeekLengthPickTheirDays) {
    // Together with ki43b and ki43f in the test above, these cases cover both ranges at the three
    // week lengths.
    const struct {
        const char* range;
        const char* size;
        const char* screen;
        const char* layout;
    } cases[] = {
        {"stageOption", "fiveDaysOption", "ki43a", "ki43155"},
        {"stageOption", "sevenDaysOption", "ki43c", "ki43157"},
        {"gradeOption", "fiveDaysOption", "ki43d", "ki43155"},
        {"gradeOption", "sixDaysOption", "ki43e", "ki43156"},
    };
    // Twelve classes are ten of the first primary grade and two of the second. A stage or a grade
    // of them stays within 15, so the layouts differ only in their last digit, the days.
    onChoice(12, [&](QWidget* choice) {
        // One opening of ki43 serves all the cases, as each selection screen is quit before the
        // next choice is made.
        for (const auto& each : cases) {
            SCOPED_TRACE(each.screen);
            choose(choice, each.range, each.size);
            onSelection(choice, each.screen, [&](QWidget* screen) {
                auto* list = test::findAs<ui::PickList>(screen, QStringLiteral("pickList"));
                // Guards itemText(0) below, which needs a first entry.
                ASSERT_GT(list->count(), 0);
                test::chooseItem(screen, QStringLiteral("pickList"), list->itemText(0));
                clickButton(screen, QStringLiteral("okButton"));
                EXPECT_EQ(previews.takeOne().request.layoutName, each.layout);
            });
        }
        clickButton(choice, QStringLiteral("cancelButton"));
    });
}

// The title box has the focus at opening, Tab leads to the range options, arrows choose the stage and the
// stage, the access keys confirm, print and quit; C取消 removes the title confirmed before.
TEST_F(WholeSchoolPrintEntryTest, TheKeyboardAloneTitlesAndPrintsAStage) {
    // Waits until Qt reports the window as active, since focusWidget() and the access keys depend
    // on it.
    const auto activate = [](QWidget* screen) {
        screen->activateWindow();
        return QTest::qWaitFor([screen] { return QApplication::activeWindow() == screen; });
    };
    onChoice(12, [&](QWidget* choice) {
        ASSERT_TRUE(activate(choice));
        ASSERT_EQ(QApplication::focusWidget(), test::findWidget(choice, QStringLiteral("titleEdit")));
        // Plain ASCII, so it can be typed key by key, unlike the Chinese titles above.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2026 A"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), test::findWidget(choice, QStringLiteral("wholeSchoolOption")));
        // In a group of radio buttons an arrow key moves the focus and checks the option it
        // reaches, so no further key is needed to select the stage.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        ASSERT_TRUE(test::findAs<QRadioButton>(choice, QStringLiteral("stageOption"))->isChecked());
        ASSERT_TRUE(test::pressAccessKey(choice, Qt::Key_S));
        // The stage screen deletes itself once closed, and the access key lets that happen.
        const QPointer<QWidget> screen = test::topLevelNamed(QStringLiteral("ki43a"));
        ASSERT_TRUE(screen);
        ASSERT_TRUE(activate(screen));
        auto* list = test::findAs<ui::PickList>(screen, QStringLiteral("pickList"));
        // The pick-list has the focus as soon as the screen opens, so the next key can go to it
        // without setFocus().
        ASSERT_EQ(QApplication::focusWidget(), list);
        // Nothing is selected yet, so one Down reaches the first stage.
        QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(list->currentText(), QStringLiteral("小学"));
        ASSERT_TRUE(test::pressAccessKey(screen, Qt::Key_S));
        const test::PreviewRecorder::Preview preview = previews.takeOne();
        // The size was left as it opened, so the final 5 of ki43155 shows that five days were
        // preselected.
        EXPECT_EQ(preview.request,
                  (ReportRequest{"ki43155", tables::WholeSchoolSelection, {}, QStringLiteral("2026 A")}));
        EXPECT_EQ(preview.names.size(), 12) << "the twelve classes are all primary";
        ASSERT_TRUE(test::pressAccessKey(screen, Qt::Key_C));
        // The null check has to come first: once the screen has deleted itself, there is nothing
        // left to ask for its visibility.
        EXPECT_TRUE(screen.isNull() || !screen->isVisible());
        // The choice screen lost activation to the stage screen and needs it back before its own
        // access key is pressed.
        ASSERT_TRUE(activate(choice));
        ASSERT_TRUE(test::pressAccessKey(choice, Qt::Key_C));
    });
    EXPECT_FALSE(wholeSchoolTitle());
}

} // namespace
} // namespace tavrin
