/*
 * Drives the teacher entry screen ki12 the way a user does, by typing, choosing from lists and
 * clicking buttons, and checks both what it shows and what it writes to the teacher register. A
 * test may first store teachers, then hands runScreen() the actions to perform while the screen is
 * open; these actions end by closing the screen. Checks inside them see the register while it is
 * being edited, and checks after runScreen() read it again once the folder has been closed. Where
 * the screen is expected to put up messages, a ScriptedMessages object is set up beforehand to
 * answer and record them.
 */
#include "plan/teacher_register_entry.h"

#include "tests/support/help_quotes.h"
#include "tests/support/scripted_messages.h"
#include "tests/support/temp_folder.h"

#include "ui/pick_list.h"

#include "data/catalogue.h"
#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace test;

// The main course comes first and the extra courses follow in number order, as in
// teacherCourseFields(): extraCourseList2 belongs to field 2. The width test takes entry 0 as its
// measure.
const QString CourseLists[] = {QStringLiteral("mainCourseList"),   QStringLiteral("extraCourseList1"),
                               QStringLiteral("extraCourseList2"), QStringLiteral("extraCourseList3"),
                               QStringLiteral("extraCourseList4"), QStringLiteral("extraCourseList5")};

QString shownText(QWidget* screen, const QString& name) {
    return findAs<QLineEdit>(screen, name)->text();
}

QString shownCourse(QWidget* screen, const QString& list) {
    return findAs<ui::PickList>(screen, list)->currentText();
}

// Typed as the user does: Chinese through the input method, the rest key by key; then the box is left.
void typeName(QWidget* screen, const QString& text) {
    auto* edit = findAs<QLineEdit>(screen, QStringLiteral("nameEdit"));
    edit->setFocus(Qt::OtherFocusReason);
    // The text sent next replaces the selection, so an earlier name is not left in front of the
    // new one.
    edit->selectAll();
    // QTest's key clicks suit Latin keys only. A commit string delivers finished characters, as an
    // input method does once the user has picked them.
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(edit, &typed);
    // Tab takes the focus away, and by then blanks around the name must be gone.
    QTest::keyClick(edit, Qt::Key_Tab);
}

// Fields hold GBK bytes filled up with blanks to their width. Trimming and converting allows
// comparison with plain UTF-8 literals; tests that care about the filling read text() directly.
std::string field(const Table& table, int record, std::string_view name) {
    return utf8FromGbk(trimRight(table.text(record, name)));
}

// Gives each test its own folder with an empty register, and a main window for the screen to
// belong to.
class TeacherRegisterScreenTest : public ::testing::Test {
  protected:
    // Opens the screen, performs act on it and closes the tables afterwards. The act has to close
    // the screen itself, with quitButton or close().
    void runScreen(const std::function<void(QWidget*)>& act) {
        runWithWindow(
            QStringLiteral("ki12"), [&] { ki12(context); },
            [&](QWidget* screen) {
                // QApplication::focusWidget() reports a widget only while one of the application's
                // windows is active, so without this wait the focus checks could fail by chance.
                screen->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
                act(screen);
            });
        // What a test reads after this comes from the files and not from tables the screen left
        // open.
        folder.closeAll();
    }
    // Looks the table up at each call, as the folder is closed between filling the register and
    // checking it.
    Table& teachers() { return folder.table(tables::TeacherRegister); }
    // Stores the numbers 1 to 3 in order and closes the folder, so the screen finds a register
    // already on file.
    void threeTeachers() {
        appendRows(teachers(), {{{fields::TeacherNumber, "1"}, {fields::TeacherName, "甲"}},
                                {{fields::TeacherNumber, "2"}, {fields::TeacherName, "乙"}},
                                {{fields::TeacherNumber, "3"}, {fields::TeacherName, "丙"}}});
        folder.closeAll();
    }

    // The order of these members matters: folder refers into temp, and context is built from
    // mainWindow and folder. They are initialised from top to bottom and destroyed the other way
    // round.
    std::unique_ptr<TempFolder> temp = TempFolder::withPermanentTables();
    ProgramFolder& folder = temp->folder();
    QWidget mainWindow;
    ui::EntryContext context{&mainWindow, folder};
};

TEST_F(TeacherRegisterScreenTest, EmptyRegisterOpensOnTeacherOneWithTheCatalogueInEveryList) {
    // The expected entries are read from the catalogue itself, in record order, before the screen
    // opens, so the test does not repeat the course names.
    QStringList catalogue;
    for (int record = 1; record <= folder.table(tables::CourseCatalogue).recordCount(); ++record)
        catalogue << toQString(
            trimRight(folder.table(tables::CourseCatalogue).text(record, fields::CourseName)));
    folder.closeAll();
    runScreen([&](QWidget* screen) {
        EXPECT_EQ(screen->windowTitle(), QStringLiteral("教学人员情况录入"));
        EXPECT_EQ(shownText(screen, QStringLiteral("numberEdit")), QStringLiteral("1"));
        EXPECT_EQ(shownText(screen, QStringLiteral("nameEdit")), QString());
        for (const QString& name : CourseLists) {
            auto* list = findAs<ui::PickList>(screen, name);
            QStringList offered;
            for (int item = 0; item < list->count(); ++item)
                offered << list->itemText(item);
            EXPECT_EQ(offered, catalogue) << name.toStdString();
            // A list that cannot be typed into keeps course names to those of the catalogue.
            EXPECT_FALSE(list->isEditable());
        }
        EXPECT_EQ(findAs<QWidget>(screen, QStringLiteral("mainCourseList"))->toolTip(),
                  QStringLiteral("选择任教科目"));
        EXPECT_EQ(findAs<QWidget>(screen, QStringLiteral("extraCourseList5"))->toolTip(),
                  QStringLiteral("选择兼任科目"));
        clickButton(screen, QStringLiteral("quitButton"));
    });
    // Forty courses and the empty entry in front of them, which is what a user picks to take a
    // course away.
    ASSERT_EQ(catalogue.size(), 41);
    EXPECT_EQ(catalogue.front(), QString());
    // Opening the screen on an empty register is enough to store teacher 1, even when nothing is
    // typed before leaving.
    ASSERT_EQ(teachers().recordCount(), 1);
    EXPECT_EQ(teachers().record(1).integer(fields::TeacherNumber), 1);
}

TEST_F(TeacherRegisterScreenTest, TeachersAreEnteredWithTheirCoursesAndWrittenAtOnce) {
    runScreen([&](QWidget* screen) {
        typeName(screen, QStringLiteral("  张三 "));
        EXPECT_EQ(shownText(screen, QStringLiteral("nameEdit")), QStringLiteral("张三"));
        // The screen is still open here, so the name must have been written without waiting for
        // another teacher or for the end of the entry.
        EXPECT_EQ(field(folder.table(tables::TeacherRegister), 1, fields::TeacherName), "张三");
        chooseItem(screen, QStringLiteral("mainCourseList"), QStringLiteral("语文"));
        chooseItem(screen, QStringLiteral("extraCourseList2"), QStringLiteral("历史"));
        EXPECT_EQ(field(folder.table(tables::TeacherRegister), 1, fields::MainCourse), "语文");

        // The next teacher gets the next number and the same main course, the cursor in the number box.
        clickButton(screen, QStringLiteral("addButton"));
        EXPECT_EQ(shownText(screen, QStringLiteral("numberEdit")), QStringLiteral("2"));
        EXPECT_EQ(shownCourse(screen, QStringLiteral("mainCourseList")), QStringLiteral("语文"));
        // Only the main course carries over to the next teacher; the extra course 历史 must not.
        EXPECT_EQ(shownCourse(screen, QStringLiteral("extraCourseList2")), QString());
        EXPECT_EQ(QApplication::focusWidget(), findWidget(screen, QStringLiteral("numberEdit")));
        // The digits replace the proposed 2 and the letter is not accepted, so record 2 ends up
        // with the number 12.
        QTest::keyClicks(findWidget(screen, QStringLiteral("numberEdit")), QStringLiteral("12x"));
        // 9 bytes: a cut at 8 would fall inside 四, which is left out whole.
        typeName(screen, QStringLiteral("a张三李四"));
        EXPECT_EQ(shownText(screen, QStringLiteral("nameEdit")), QStringLiteral("a张三李"));
        // Choosing the empty entry clears the main course that was carried over from teacher 1.
        chooseItem(screen, QStringLiteral("mainCourseList"), QString());
        // Closed by its close box.
        screen->close();
    });
    ASSERT_EQ(teachers().recordCount(), 2);
    EXPECT_EQ(field(teachers(), 1, fields::TeacherName), "张三");
    EXPECT_EQ(field(teachers(), 1, fields::MainCourse), "语文");
    // The course chosen in extraCourseList2 must land in field 2 and not in the next free one.
    EXPECT_EQ(field(teachers(), 1, teacherCourseFields()[2]), "历史");
    EXPECT_EQ(teachers().record(2).integer(fields::TeacherNumber), 12);
    // Read without trimming: one byte for the letter and six for three characters make 7, and a
    // single blank fills the field to 8.
    EXPECT_EQ(teachers().text(2, fields::TeacherName), gbk("a张三李") + " ");
    EXPECT_EQ(field(teachers(), 2, fields::MainCourse), "");
}

// The limit counts GBK bytes: five characters take 10, the field has 8, so four remain.
TEST_F(TeacherRegisterScreenTest, TheNameBoxHoldsWhatTheFieldHoldsWhileTyping) {
    runScreen([&](QWidget* screen) {
        auto* edit = findAs<QLineEdit>(screen, QStringLiteral("nameEdit"));
        edit->setFocus(Qt::OtherFocusReason);
        QInputMethodEvent typed;
        // Sent straight to the box and not through typeName(), whose Tab would leave the box and
        // hide whether the limit already works during typing.
        typed.setCommitString(QStringLiteral("欧阳明月光"));
        QApplication::sendEvent(edit, &typed);
        // Still in the box: the fifth character is not there to be cut when the box is left.
        EXPECT_EQ(QApplication::focusWidget(), edit);
        EXPECT_EQ(edit->text(), QStringLiteral("欧阳明月"));
        // The register follows the box at once, while the cursor is still in it.
        EXPECT_EQ(field(teachers(), 1, fields::TeacherName), "欧阳明月");
        clickButton(screen, QStringLiteral("quitButton"));
    });
}

// Blanks that cannot be seen never become part of a name: full-width blanks at the ends go as ASCII ones
// do, and a pasted tab is refused with its message while the name stays as it was.
TEST_F(TeacherRegisterScreenTest, InvisibleBlanksNeverBecomePartOfAName) {
    // Set up before the screen opens, so that the message is recorded here. It needs no scripted
    // answers, as no question is asked.
    ScriptedMessages messages;
    runScreen([&](QWidget* screen) {
        typeName(screen, QStringLiteral("\u3000张三\u3000"));
        EXPECT_EQ(shownText(screen, QStringLiteral("nameEdit")), QStringLiteral("张三"));
        pasteInto(screen, QStringLiteral("nameEdit"), QStringLiteral("\t李四"));
        // The message may come only after the paste call has returned, so the test waits for it
        // before looking at the text.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.shown().empty(); }));
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("姓名中不能有制表符、换行符等控制字符！")});
        EXPECT_TRUE(helpQuotes("任课老师录入", messages.last().text.toStdString()));
        EXPECT_EQ(shownText(screen, QStringLiteral("nameEdit")), QStringLiteral("张三"));
        // After the refusal the cursor is back in the name box, where the user can go on
        // correcting.
        EXPECT_EQ(QApplication::focusWidget(), findWidget(screen, QStringLiteral("nameEdit")));
        clickButton(screen, QStringLiteral("quitButton"));
    });
    // Two characters take 4 bytes and ASCII blanks fill the other 4; a full-width blank that had
    // slipped in would show up as bytes of its own.
    EXPECT_EQ(teachers().text(1, fields::TeacherName), gbk("张三") + "    ");
}

// The six course lists stand in two columns; neither column may squeeze its lists to a sliver while the
// other takes the room.
TEST_F(TeacherRegisterScreenTest, TheSixCourseListsAreEquallyWide) {
    runScreen([](QWidget* screen) {
        // Only the width is set. Processing the events lets the layout settle, as widths read
        // straight after resize() could still be the old ones.
        screen->resize(640, screen->height());
        QApplication::processEvents();
        const int mainWidth = findAs<ui::PickList>(screen, CourseLists[0])->width();
        for (const QString& list : CourseLists)
            EXPECT_EQ(findAs<ui::PickList>(screen, list)->width(), mainWidth) << list.toStdString();
        clickButton(screen, QStringLiteral("quitButton"));
    });
}

// The screen opens on 丙, the last record, and the moves must stop at both ends without wrapping
// round.
TEST_F(TeacherRegisterScreenTest, OpensOnTheLastTeacherAndMovesWithinTheRegister) {
    threeTeachers();
    runScreen([](QWidget* screen) {
        const auto name = [&] { return shownText(screen, QStringLiteral("nameEdit")); };
        EXPECT_EQ(name(), QStringLiteral("丙"));
        // Each step starts from where the one before ended. The first asks for a teacher after the
        // last and stays on 丙; the third asks for one before the first and stays on 甲; the rest
        // move by one or jump to an end.
        const std::pair<const char*, const char*> steps[] = {
            {"nextButton", "丙"}, {"firstButton", "甲"}, {"previousButton", "甲"},
            {"nextButton", "乙"}, {"lastButton", "丙"},  {"previousButton", "乙"},
        };
        for (const auto& [button, shown] : steps) {
            clickButton(screen, QString::fromLatin1(button));
            EXPECT_EQ(name(), QString::fromUtf8(shown)) << button;
        }
        clickButton(screen, QStringLiteral("quitButton"));
    });
}

TEST_F(TeacherRegisterScreenTest, DeletingAsksAndShowsTheTeacherInThePlaceOrTheNewLast) {
    threeTeachers();
    // Three answers for four clicks on deleteButton: the last click meets the only teacher left
    // and brings a warning, not a question.
    ScriptedMessages messages({ui::AnswerNo, ui::AnswerYes, ui::AnswerYes});
    runScreen([&](QWidget* screen) {
        const auto name = [&] { return shownText(screen, QStringLiteral("nameEdit")); };
        // The first answer is No, so the count must still be 3 afterwards.
        clickButton(screen, QStringLiteral("deleteButton")); // No
        EXPECT_EQ(folder.table(tables::TeacherRegister).recordCount(), 3);
        clickButton(screen, QStringLiteral("deleteButton")); // the last of three goes: the new last shows
        EXPECT_EQ(name(), QStringLiteral("乙"));
        EXPECT_EQ(folder.table(tables::TeacherRegister).recordCount(), 2);
        // Going to 甲 first makes the next deletion take a record that has one after it, the other
        // case of which teacher is shown next.
        clickButton(screen, QStringLiteral("firstButton"));
        clickButton(screen, QStringLiteral("deleteButton")); // the first goes: the former second shows
        EXPECT_EQ(name(), QStringLiteral("乙"));
        clickButton(screen, QStringLiteral("deleteButton")); // the only teacher stays
        EXPECT_EQ(name(), QStringLiteral("乙"));
        clickButton(screen, QStringLiteral("quitButton"));
    });
    // Three questions and then the warning, in the order of the clicks; the refused deletion is
    // among them because it asked as well.
    ASSERT_EQ(messages.shown().size(), 4u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("真的删除此记录吗？"));
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("询问"));
    EXPECT_EQ(messages.shown()[0].style, ui::StyleYesNoQuestionDefaultNo);
    EXPECT_EQ(messages.last().text, QStringLiteral("不能删除此记录！"));
    EXPECT_EQ(messages.last().title, QStringLiteral("警告"));
    EXPECT_EQ(messages.last().style, ui::StyleOkExclamation);
    // Of 甲, 乙 and 丙 only 乙 remains, now as record 1.
    ASSERT_EQ(teachers().recordCount(), 1);
    EXPECT_EQ(field(teachers(), 1, fields::TeacherName), "乙");
    // Numbers are not given again after a deletion.
    EXPECT_EQ(teachers().record(1).integer(fields::TeacherNumber), 2);
}

} // namespace
} // namespace tavrin
