/*
 * Drives the period-plan screen through its entry ki13 on three classes and a small teacher
 * register. Most work runs inside onScreen, which opens the screen, waits for it to be active,
 * lets the test act, quits and closes the tables. What the screen shows is checked inside that
 * call, and what it stored is looked up by class code, usually after it. A course's controls are
 * found by names built from its code, such as k02PeriodsBox and k02TeacherList. The weekly total
 * is worked out from the periods when a periods box is left or clicked, so the order of typing and
 * leaving matters in these tests.
 */
#include "plan/period_plan_entry.h"

#include "tests/support/screen_fixture.h"
#include "tests/support/scripted_messages.h"
#include "tests/support/temp_folder.h"

#include "ui/message_box.h"
#include "ui/pick_list.h"

#include "data/catalogue.h"
#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace tavrin {
namespace {

using test::appendRows;
using test::clickButton;
using test::findAs;
using test::ScriptedMessages;

// Three classes: 2101 and 2103 planned before, 2102 entered since, so that it is stored after 2103 but
// comes between them in class-code order. 2103 still names teachers its courses' lists no longer hold.
class PeriodPlanScreenTest : public test::ScreenFixture {
  protected:
    void SetUp() override {
        // 2102 gets no row in the period plan below, so the screen has to supply one when that
        // class is reached.
        appendRows(folder.table(tables::ClassPlan),
                   {{{fields::ClassCode, "2101"}, {fields::ClassName, "初一(1)班"}},
                    {{fields::ClassCode, "2103"}, {fields::ClassName, "初一(3)班"}},
                    {{fields::ClassCode, "2102"}, {fields::ClassName, "初一(2)班"}}});
        // The stored totals agree with the periods, 5 + 4 = 9 and 6 + 2 = 8. Class 2103 also has a
        // teacher for k05 without any periods of it.
        appendRows(folder.table(tables::PeriodPlan), {{{fields::ClassCode, "2101"},
                                                       {fields::ClassName, "初一(1)班"},
                                                       {"k02", "5"},
                                                       {courseTeacherField("k02"), "王芳"},
                                                       {"k03", "4"},
                                                       {courseTeacherField("k03"), "李明"},
                                                       {fields::WeeklyTotal, "9"}},
                                                      {{fields::ClassCode, "2103"},
                                                       {fields::ClassName, "初一(3)班"},
                                                       {"k02", "6"},
                                                       {courseTeacherField("k02"), "离职"},
                                                       {"k03", "2"},
                                                       {courseTeacherField("k03"), "旧人"},
                                                       {courseTeacherField("k05"), "王芳"},
                                                       {fields::WeeklyTotal, "8"}}});
        // 语文 is the main course of 王芳 and 张华, so those two make up the list for k02, and 李明 the
        // one for k03. Nobody is entered for k05.
        appendRows(folder.table(tables::TeacherRegister),
                   {{{fields::TeacherName, "王芳"},
                     {fields::MainCourse, "语文"},
                     {teacherCourseFields()[1], "作文"}},
                    {{fields::TeacherName, "李明"}, {fields::MainCourse, "数学"}},
                    {{fields::TeacherName, "张华"}, {fields::MainCourse, "语文"}}});
        // Closed so that the screen starts from the files and not from tables already open.
        folder.closeAll();
    }

    // Opens the screen through its entry, lets `act` work on it and leaves it by "C退出"; the tables are
    // closed afterwards, so that what follows reads the files.
    void onScreen(const std::function<void(QWidget*)>& act) {
        test::runWithWindow(
            QStringLiteral("ki13"), [&] { ki13(context); },
            [&](QWidget* screen) {
                // Leaving a box is a focus change, which an inactive window does not have.
                screen->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
                // A failed ASSERT inside act returns from act only, so the screen is still quit
                // and the tables are still closed.
                act(screen);
                clickButton(screen, QStringLiteral("quitButton"));
            });
        folder.closeAll();
    }

    // The class must be in the period plan, because the result of seek is used as a record number
    // without a check. It can also be called while the screen is open, to see what has been stored
    // so far.
    int storedNumber(const char* classCode, const char* field) {
        const Table& plan = folder.table(tables::PeriodPlan);
        return plan.record(plan.seek(fields::ClassCode, classCode)).integer(field);
    }
    std::string storedText(const char* classCode, std::string_view field) {
        const Table& plan = folder.table(tables::PeriodPlan);
        return test::fieldText(plan, plan.seek(fields::ClassCode, classCode), field);
    }
};

// Builds the object name of a course's control: "k02" and "PeriodsBox" give "k02PeriodsBox".
QString name(const char* code, const char* kind) {
    return QString::fromLatin1(code) + QString::fromLatin1(kind);
}

QLineEdit* periodsBox(QWidget* screen, const char* code) {
    return findAs<QLineEdit>(screen, name(code, "PeriodsBox"));
}

ui::PickList* teacherList(QWidget* screen, const char* code) {
    return findAs<ui::PickList>(screen, name(code, "TeacherList"));
}

// Gives the entries in the order shown, so that comparing them checks the order as well as the
// content.
QStringList itemsOf(ui::PickList* list) {
    QStringList items;
    for (int index = 0; index < list->count(); ++index)
        items << list->itemText(index);
    return items;
}

QString shownClass(QWidget* screen) {
    return findAs<QLineEdit>(screen, QStringLiteral("classCodeBox"))->text();
}

QString shownTotal(QWidget* screen) {
    return findAs<QLineEdit>(screen, QStringLiteral("totalBox"))->text();
}

// Types into a course's periods box and leaves it by Tab, as a user would.
void enterPeriods(QWidget* screen, const char* code, const char* digits) {
    // Typing alone brings up the teacher list but leaves the total as it was; the Tab that follows
    // makes the screen add up the periods.
    test::typeInto(screen, name(code, "PeriodsBox"), QString::fromLatin1(digits));
    test::pressKey(screen, name(code, "PeriodsBox"), Qt::Key_Tab);
}

TEST_F(PeriodPlanScreenTest, EmptyClassPlanIsRefusedWithoutAScreen) {
    folder.table(tables::ClassPlan).empty();
    folder.closeAll();
    ScriptedMessages messages;
    // Called directly and not through runWithWindow, because no window is expected: the entry
    // shows its message and returns.
    ki13(context);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("没有录入开班计划！"));
    EXPECT_EQ(messages.last().title, QStringLiteral("警告"));
    EXPECT_EQ(messages.last().style, ui::StyleOkExclamation);
    // Confirms that no window was left behind.
    EXPECT_EQ(test::topLevelNamed(QStringLiteral("ki13")), nullptr);
}

TEST_F(PeriodPlanScreenTest, TeacherListFollowsThePeriodsAndTheTotalTheirSum) {
    onScreen([](QWidget* screen) {
        clickButton(screen, QStringLiteral("nextButton"));
        ASSERT_EQ(shownClass(screen), QStringLiteral("2102"));
        // 2102 has no periods yet, and a course without periods shows no teacher list.
        EXPECT_FALSE(teacherList(screen, "k02")->isVisible());

        // The list comes up as soon as periods are typed, empty, to be chosen from.
        test::typeInto(screen, QStringLiteral("k02PeriodsBox"), QStringLiteral("5"));
        EXPECT_TRUE(teacherList(screen, "k02")->isVisible());
        EXPECT_EQ(teacherList(screen, "k02")->currentIndex(), -1);
        // The names come in the order of the register, where 王芳 is first and 张华 third.
        EXPECT_EQ(itemsOf(teacherList(screen, "k02")),
                  (QStringList{QStringLiteral("王芳"), QStringLiteral("张华")}));
        EXPECT_TRUE(test::chooseItem(screen, QStringLiteral("k02TeacherList"), QStringLiteral("张华")));

        enterPeriods(screen, "k03", "6");
        enterPeriods(screen, "k01", "4");
        // 5 for k02, 6 for k03 and 4 for k01 add up to 15.
        EXPECT_EQ(shownTotal(screen), QStringLiteral("15"));
        // A course nobody in the register teaches offers an empty drop-down.
        enterPeriods(screen, "k05", "1");
        EXPECT_TRUE(teacherList(screen, "k05")->isVisible());
        EXPECT_EQ(teacherList(screen, "k05")->count(), 0);
        EXPECT_EQ(shownTotal(screen), QStringLiteral("16"));

        // A total typed by hand stands until a periods box is left or clicked, the first course's too.
        test::typeInto(screen, QStringLiteral("totalBox"), QStringLiteral("20"));
        // Going to 2101 and back stores the typed 20 and reads it again, so displaying a class
        // does not work out its total.
        clickButton(screen, QStringLiteral("previousButton"));
        clickButton(screen, QStringLiteral("nextButton"));
        EXPECT_EQ(shownTotal(screen), QStringLiteral("20"));
        // A click in the box is enough, without any typing: the sum 4 + 5 + 6 + 1 = 16 replaces
        // the 20.
        QTest::mouseClick(periodsBox(screen, "k01"), Qt::LeftButton);
        EXPECT_EQ(shownTotal(screen), QStringLiteral("16"));

        // Back to 0: the list goes and takes the teacher with it.
        enterPeriods(screen, "k02", "0");
        EXPECT_FALSE(teacherList(screen, "k02")->isVisible());
        // The 5 periods of k02 are gone from 16.
        EXPECT_EQ(shownTotal(screen), QStringLiteral("11"));
    });
    EXPECT_EQ(storedNumber("2102", "k01"), 4);
    EXPECT_EQ(storedNumber("2102", "k02"), 0);
    // 张华 was chosen above and was cleared along with the periods.
    EXPECT_EQ(storedText("2102", courseTeacherField("k02")), "");
    EXPECT_EQ(storedNumber("2102", "k03"), 6);
    EXPECT_EQ(storedNumber("2102", "k05"), 1);
    EXPECT_EQ(storedNumber("2102", fields::WeeklyTotal), 11);
    EXPECT_EQ(storedNumber("2101", fields::WeeklyTotal), 9); // the other classes are untouched
}

// An access key presses its button without taking the focus from the periods box being typed in: the box
// is finished first, as a click on the button would, so the class left keeps a total that adds up.
TEST_F(PeriodPlanScreenTest, AccessKeysFinishThePeriodsBoxBeforeTheyLeaveTheClass) {
    // The cases run one after the other on the same stored class, 2101, which keeps its 4 periods
    // of k03. The total must therefore be the typed digit plus 4: 11, 10, 7, 12 and 6. Each
    // differs from the total stored before it, the first from 9, so an old total cannot pass for a
    // new one.
    const struct {
        Qt::Key key;
        int periods;
        const char* shownAfter; // empty: the screen is closed
    } cases[] = {{Qt::Key_N, 7, "2102"},
                 {Qt::Key_B, 6, "2101"},
                 {Qt::Key_T, 3, "2101"},
                 {Qt::Key_E, 8, "2103"},
                 {Qt::Key_C, 2, ""}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.periods);
        onScreen([&](QWidget* screen) {
            test::typeInto(screen, QStringLiteral("k02PeriodsBox"), QString::number(each.periods));
            // The key goes to the periods box, which still has the focus, so no focus change has
            // finished the box beforehand.
            QTest::keyClick(periodsBox(screen, "k02"), each.key, Qt::AltModifier);
            // The access key clicks its button a moment later, as the button shows itself pressed.
            const QString shownAfter = QString::fromLatin1(each.shownAfter);
            // Alt+B and Alt+T leave 2101 on display, as it is already the first class. The class
            // shown then cannot tell whether the key has worked, so the stored total is waited for
            // too.
            EXPECT_TRUE(QTest::qWaitFor([&] {
                return shownAfter.isEmpty()
                           ? !screen->isVisible()
                           : shownClass(screen) == shownAfter &&
                                 storedNumber("2101", fields::WeeklyTotal) == each.periods + 4;
            }));
            EXPECT_EQ(storedNumber("2101", fields::WeeklyTotal), each.periods + 4)
                << "while the screen is open";
        });
    }
}

// Enter goes on to the next box, as it does on the teacher register; leaving the periods box so sets the
// total.
TEST_F(PeriodPlanScreenTest, EnterMovesToTheNextBox) {
    onScreen([this](QWidget* screen) {
        clickButton(screen, QStringLiteral("nextButton"));
        test::typeInto(screen, QStringLiteral("k03PeriodsBox"), QStringLiteral("5"));
        test::pressKey(screen, QStringLiteral("k03PeriodsBox"), Qt::Key_Return);
        // k03 now has periods, so its list is visible and takes its turn between the two periods
        // boxes.
        EXPECT_EQ(screen->focusWidget(), teacherList(screen, "k03")) << "its teacher list comes next";
        // k03 is the only course with periods in this class so far, so the total is its 5.
        EXPECT_EQ(shownTotal(screen), QStringLiteral("5"));
        test::typeInto(screen, QStringLiteral("k04PeriodsBox"), QStringLiteral("0"));
        // Key_Enter is the key on the number pad and Key_Return the main one; both have to move
        // on.
        test::pressKey(screen, QStringLiteral("k04PeriodsBox"), Qt::Key_Enter);
        EXPECT_EQ(screen->focusWidget(), periodsBox(screen, "k05")) << "no list for no periods";
        test::typeInto(screen, QStringLiteral("totalBox"), QStringLiteral("12"));
        test::pressKey(screen, QStringLiteral("totalBox"), Qt::Key_Return);
        // The total box comes last, so Enter there wraps round to the first course.
        EXPECT_EQ(screen->focusWidget(), periodsBox(screen, "k01"));
        // Checked while the screen is open. The focus is now in a periods box, and leaving one
        // works the total out again, which would replace the typed 12.
        EXPECT_EQ(storedNumber("2102", fields::WeeklyTotal), 12);
    });
    EXPECT_EQ(storedNumber("2102", "k03"), 5);
}

TEST_F(PeriodPlanScreenTest, BoxesRefuseWhatIsNotTheirDigits) {
    onScreen([](QWidget* screen) {
        // The box starts with the 5 periods that 2101 has stored for k02.
        QLineEdit* box = periodsBox(screen, "k02");
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("x -."));
        // Text from an input method arrives as an event of its own and not as key presses, so
        // refusing keys would not keep it out. 十 means ten but is not a digit the box takes.
        QInputMethodEvent chinese;
        chinese.setCommitString(QStringLiteral("十"));
        QApplication::sendEvent(box, &chinese);
        EXPECT_EQ(box->text(), QStringLiteral("5"));
        // A digit takes the place of the one there.
        QTest::keyClicks(box, QStringLiteral("37"));
        EXPECT_EQ(box->text(), QStringLiteral("7"));
        // The letter is refused and the box is full after two digits, so 1 and 2 stay while 3 and
        // 4 are dropped. Unlike a periods box, it does not replace what it holds.
        test::typeInto(screen, QStringLiteral("totalBox"), QStringLiteral("1a234"));
        EXPECT_EQ(shownTotal(screen), QStringLiteral("12"));
    });
    EXPECT_EQ(storedNumber("2101", "k02"), 7);
    // The typed 12 is kept although the periods add up to 7 + 4 = 11, since no periods box was
    // left after it was typed.
    EXPECT_EQ(storedNumber("2101", fields::WeeklyTotal), 12);
}

TEST_F(PeriodPlanScreenTest, ButtonsMoveThroughTheClassesInClassCodeOrder) {
    // The steps start at 2101 and include both ends: previous on the first class and next on the
    // last stay where they are. 2102 has to come before 2103 although it is stored after it.
    const struct {
        const char* button;
        const char* shown;
    } steps[] = {{"previousButton", "2101"}, {"nextButton", "2102"},     {"nextButton", "2103"},
                 {"nextButton", "2103"},     {"previousButton", "2102"}, {"firstButton", "2101"},
                 {"lastButton", "2103"}};
    onScreen([&](QWidget* screen) {
        EXPECT_EQ(shownClass(screen), QStringLiteral("2101")); // the class stored first
        for (const auto& step : steps) {
            clickButton(screen, QString::fromLatin1(step.button));
            EXPECT_EQ(shownClass(screen), QString::fromLatin1(step.shown)) << "after " << step.button;
        }
        // The last step ends on 2103, where the name and the periods must belong to the same class
        // as the code.
        EXPECT_EQ(findAs<QLineEdit>(screen, QStringLiteral("classNameBox"))->text(),
                  QStringLiteral("初一(3)班"));
        EXPECT_EQ(periodsBox(screen, "k02")->text(), QStringLiteral("6"));
    });
}

TEST_F(PeriodPlanScreenTest, CopyTakesThePreviousClassesPlanAfterAsking) {
    // The answers are used in the order of the messages: OK to the refusal on the first class, Yes
    // to copying into 2102, No to copying into 2103.
    ScriptedMessages messages({ui::AnswerOk, ui::AnswerYes, ui::AnswerNo});
    onScreen([&](QWidget* screen) {
        // 2101 is the first class, so there is none before it to copy from.
        clickButton(screen, QStringLiteral("copyButton"));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.last().text, QStringLiteral("复制无效！"));
        EXPECT_EQ(messages.last().title, QStringLiteral("警告"));
        EXPECT_EQ(messages.last().style, ui::StyleOkExclamation);

        clickButton(screen, QStringLiteral("nextButton"));
        clickButton(screen, QStringLiteral("copyButton"));
        // The names as stored, with the blank that fills their field.
        EXPECT_EQ(messages.last().text, ui::joinLines(QStringLiteral("真的将初一(1)班 课时及任课老师数据"), 2,
                                                      QStringLiteral("复制到初一(2)班 吗？")));
        EXPECT_EQ(messages.last().title, QStringLiteral("警告"));
        EXPECT_EQ(messages.last().style, ui::StyleYesNoQuestionDefaultNo);
        // The copied plan is on display at once, without leaving the class and coming back.
        EXPECT_TRUE(teacherList(screen, "k02")->isVisible());
        EXPECT_EQ(teacherList(screen, "k02")->currentText(), QStringLiteral("王芳"));
        EXPECT_EQ(shownTotal(screen), QStringLiteral("9"));

        // Answered No: nothing is copied.
        clickButton(screen, QStringLiteral("nextButton"));
        clickButton(screen, QStringLiteral("copyButton"));
        // The question was asked for 2103 as well; that nothing was copied shows in its stored 6
        // and 8 below.
        EXPECT_EQ(messages.shown().size(), 3u);
    });
    // Copying takes periods, teachers and total, but the class keeps its own code and name.
    EXPECT_EQ(storedText("2102", fields::ClassCode), "2102");
    EXPECT_EQ(storedText("2102", fields::ClassName), "初一(2)班");
    EXPECT_EQ(storedNumber("2102", "k02"), 5);
    EXPECT_EQ(storedText("2102", courseTeacherField("k02")), "王芳");
    EXPECT_EQ(storedNumber("2102", "k03"), 4);
    EXPECT_EQ(storedText("2102", courseTeacherField("k03")), "李明");
    EXPECT_EQ(storedNumber("2102", fields::WeeklyTotal), 9);
    EXPECT_EQ(storedNumber("2103", "k02"), 6);
    EXPECT_EQ(storedNumber("2103", fields::WeeklyTotal), 8);
}

TEST_F(PeriodPlanScreenTest, StoredTeacherNoLongerListedStaysShownUntilReplaced) {
    onScreen([](QWidget* screen) {
        clickButton(screen, QStringLiteral("lastButton"));
        ui::PickList* chinese = teacherList(screen, "k02");
        EXPECT_EQ(chinese->currentText(), QStringLiteral("离职"));
        // The stored name is added after the teachers from the register, so it can be shown as the
        // current choice.
        EXPECT_EQ(itemsOf(chinese),
                  (QStringList{QStringLiteral("王芳"), QStringLiteral("张华"), QStringLiteral("离职")}));
        EXPECT_TRUE(test::chooseItem(screen, QStringLiteral("k02TeacherList"), QStringLiteral("张华")));
        // Once another teacher is chosen, the old name is dropped from the list and cannot be
        // picked again.
        EXPECT_EQ(itemsOf(chinese), (QStringList{QStringLiteral("王芳"), QStringLiteral("张华")}));

        EXPECT_EQ(teacherList(screen, "k03")->currentText(), QStringLiteral("旧人"));
        // Here the old teacher is not replaced but goes with the periods, so the stored name must
        // end up empty.
        enterPeriods(screen, "k03", "0");
    });
    EXPECT_EQ(storedText("2103", courseTeacherField("k02")), "张华");
    EXPECT_EQ(storedText("2103", courseTeacherField("k03")), "");
    // Shown without periods of 物理: its teacher is cleared as the class is displayed.
    EXPECT_EQ(storedText("2103", courseTeacherField("k05")), "");
}

TEST_F(PeriodPlanScreenTest, CoursesAreCaptionedFromTheCatalogueInFourGroups) {
    // Renamed before the screen opens, so 书法 in the caption can only have come from the catalogue.
    folder.table(tables::CourseCatalogue).setText(3, fields::CourseName, gbk("书法")); // k02
    folder.closeAll();
    // Ordinary courses share one tool tip, while 自习, 课外, 班会 and 打扫 each have a note of their own.
    const struct {
        const char* code;
        const char* caption;
        const char* toolTip;
    } courses[] = {
        {"k01", "政治", "输入课时数"},
        {"k02", "书法", "输入课时数"},
        {"k15", "自习", "注意：输入了任课老师的才能参与自动排课。"},
        {"k29", "课外", "注意：是指“课外活动”，因没有任课老师，只能参与排固定课。"},
        {"k39", "班会", "注意：班会是活动，没有任课老师，只能参与排固定课。"},
        {"k40", "打扫", "注意：是指“打扫卫生”的活动，只能参与排固定课。"},
    };
    onScreen([&](QWidget* screen) {
        EXPECT_EQ(screen->windowTitle(), QStringLiteral("课时计划安排及任课老师选入"));
        for (const auto& course : courses) {
            EXPECT_EQ(findAs<QLabel>(screen, name(course.code, "CaptionLabel"))->text(),
                      QString::fromUtf8(course.caption));
            EXPECT_EQ(periodsBox(screen, course.code)->toolTip(), QString::fromUtf8(course.toolTip));
            EXPECT_EQ(teacherList(screen, course.code)->toolTip(), QStringLiteral("选择任课老师"));
        }
        int headings = 0;
        // Each comparison adds 0 or 1, which counts the 任课老师 headings, one for each of the four
        // groups.
        for (QLabel* label : screen->findChildren<QLabel*>())
            headings += label->text() == QStringLiteral("任课老师");
        EXPECT_EQ(headings, 4);
        // The whole plan of a class fits a screen of 1024 x 768.
        EXPECT_LE(screen->width(), 1024);
        EXPECT_LE(screen->height(), 768);
    });
}

} // namespace
} // namespace tavrin
