/*
 * Works the teacher replacement screen ki25 as a user would, by list, input method, clipboard,
 * mouse and keyboard, and then checks its messages, its focus and the four tables that hold
 * teacher names. The fixture gives one teacher with a lesson and one without, so that a rename can
 * be followed through every table and a taken name can be tried. Tests run their steps inside
 * onScreen, which opens the screen, hands it over, quits it and closes the tables.
 * ScriptedMessages must exist before the screen opens, as it collects the message boxes the steps
 * bring up.
 */
#include "adjust/teacher_replacement_entry.h"
#include "tests/adjust/timetable_fixture.h"
#include "tests/construction/initialisation_fixture.h"
#include "tests/support/help_quotes.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/scripted_messages.h"

#include "ui/message_box.h"
#include "ui/notice.h"
#include "ui/pick_list.h"

#include "data/catalogue.h"
#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrin::test {
namespace {

// 王芳 teaches 语文 in 初一(1)班; 李明 teaches nothing.
class TeacherReplacementScreenTest : public ScreenFixture {
  protected:
    // 王芳 stands in all four tables: register, period plan, class timetable and teacher timetable.
    // 李明 is in the register alone, which makes him a teacher to rename without lessons.
    void SetUp() override {
        // The screen lists teachers in this order, and the record numbers 1 and 2 checked below
        // come from it too.
        appendRows(folder.table(tables::TeacherRegister),
                   {{{fields::TeacherNumber, "1"}, {fields::TeacherName, "王芳"}},
                    {{fields::TeacherNumber, "2"}, {fields::TeacherName, "李明"}}});
        appendRows(folder.table(tables::PeriodPlan), {planRow("2101", "初一(1)班", 1, {{"k02", 1, "王芳"}})});
        addClassTimetable(folder, "2101", "初一(1)班", {{1, {"语文", "王芳"}}});
        addTeacherTimetable(folder, "王芳", {{1, {"语文", "2101"}}});
        folder.closeAll();
    }

    // Runs the steps on the open screen. They are a function of their own, so a return or a failed
    // ASSERT inside them ends just the steps, and the quit button is still clicked.
    void onScreen(const std::function<void(QWidget*)>& act) {
        runWithWindow(
            QStringLiteral("ki25"), [&] { ki25(context); },
            [&](QWidget* screen) {
                act(screen);
                clickButton(screen, QStringLiteral("quitButton"));
            });
        // Reads after this call open the tables again instead of going on with those the screen
        // used.
        folder.closeAll();
    }

    // Bytes of the four tables that a replacement writes, for checking that a refusal left them
    // alone. It is also called while the screen is open, and a replacement must still work after
    // that.
    std::map<std::string, QByteArray> files() {
        folder.closeAll();
        std::map<std::string, QByteArray> bytes;
        for (const char* table : {tables::TeacherRegister, tables::PeriodPlan, tables::ClassTimetables,
                                  tables::TeacherTimetables})
            bytes[table] = fileBytes(folder.tablePath(table));
        return bytes;
    }
};

// Reads the list in display order, so a comparison also catches a renamed teacher who has changed
// places.
QStringList itemsOf(QWidget* screen) {
    auto* list = findAs<ui::PickList>(screen, QStringLiteral("teacherList"));
    QStringList items;
    for (int index = 0; index < list->count(); ++index)
        items << list->itemText(index);
    return items;
}

TEST_F(TeacherReplacementScreenTest, ReplacesTheChosenTeacherEverywhereAndStaysOpen) {
    ScriptedMessages messages;
    onScreen([&](QWidget* screen) {
        EXPECT_EQ(screen->windowTitle(), QStringLiteral("非重排任课老师变更"));
        EXPECT_EQ(itemsOf(screen), (QStringList{QStringLiteral("王芳"), QStringLiteral("李明")}));
        // No teacher is preselected, so pressing the button without a choice is a case of its own,
        // tested below.
        EXPECT_EQ(findAs<ui::PickList>(screen, QStringLiteral("teacherList"))->currentIndex(), -1);
        EXPECT_EQ(findAs<QLineEdit>(screen, QStringLiteral("newNameBox"))->text(), QString());

        ASSERT_TRUE(chooseItem(screen, QStringLiteral("teacherList"), QStringLiteral("王芳")));
        // The blanks around the name are dropped: the notice, the message and the tables all show
        // 张华 without them.
        typeThroughInputMethod(screen, QStringLiteral("newNameBox"), QStringLiteral(" 张华 "));
        clickButton(screen, QStringLiteral("okButton"));
        EXPECT_EQ(ui::currentNotice(), QStringLiteral("正在更换姓名：将[王芳]改名为[张华]"));
        // Over the main window's corner, the notice leaves this small screen and its messages uncovered.
        const QWidget* notice = topLevelNamed(QStringLiteral("noticeLabel"));
        ASSERT_NE(notice, nullptr);
        EXPECT_FALSE(notice->frameGeometry().intersects(screen->frameGeometry()));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.last().text, QStringLiteral("[王芳]改名为[张华]完成！"));
        EXPECT_EQ(messages.last().title, QStringLiteral("警告"));
        EXPECT_EQ(messages.last().style, ui::StyleOkExclamation);
        EXPECT_TRUE(screen->isVisible());
        // The new name takes the old one's place in the list and stays chosen, with no reopening
        // of the screen.
        EXPECT_EQ(itemsOf(screen), (QStringList{QStringLiteral("张华"), QStringLiteral("李明")}));
        EXPECT_EQ(findAs<ui::PickList>(screen, QStringLiteral("teacherList"))->currentText(),
                  QStringLiteral("张华"));

        // A name too long for the tables is told as it is stored, and the box holds no more of it.
        ASSERT_TRUE(chooseItem(screen, QStringLiteral("teacherList"), QStringLiteral("李明")));
        // Each of these characters takes two bytes in GBK and a name field has eight, so four of
        // the five fit and the box drops 华.
        typeThroughInputMethod(screen, QStringLiteral("newNameBox"), QStringLiteral("欧阳明月华"));
        EXPECT_EQ(findAs<QLineEdit>(screen, QStringLiteral("newNameBox"))->text(),
                  QStringLiteral("欧阳明月"));
        clickButton(screen, QStringLiteral("okButton"));
        EXPECT_EQ(messages.last().text, QStringLiteral("[李明]改名为[欧阳明月]完成！"));
        EXPECT_EQ(itemsOf(screen), (QStringList{QStringLiteral("张华"), QStringLiteral("欧阳明月")}));
    });
    EXPECT_EQ(fieldText(folder.table(tables::TeacherRegister), 1, fields::TeacherName), "张华");
    EXPECT_EQ(fieldText(folder.table(tables::PeriodPlan), 1, courseTeacherField("k02")), "张华");
    EXPECT_EQ(classLesson(folder, 1, 1), "语文/张华");
    EXPECT_EQ(fieldText(folder.table(tables::TeacherTimetables), 1, fields::TeacherName), "张华");
    // A teacher's entry names course and class but not the teacher, so it reads as before under
    // the new name.
    EXPECT_EQ(teacherLesson(folder, 1, 1), "语文/2101");
}

TEST_F(TeacherReplacementScreenTest, NothingChosenEmptyOrTakenNamesChangeNothing) {
    // Three of the rows are refused with a message; without a chosen teacher the button does
    // nothing and says nothing. U+20000 in the last row is a valid Unicode character that has no
    // GBK code.
    const struct {
        const char* what;
        const char* teacher; // none chosen when empty
        const char* typed;
        QString message; // empty: none shown
    } cases[] = {
        {"no teacher chosen", "", "张华", {}},
        {"an empty name", "王芳", "  ", QStringLiteral("更换姓名不能为空！")},
        {"another teacher's name", "李明", "王芳", QStringLiteral("[王芳]已是另一位老师的姓名，不能更换！")},
        {"a character the tables cannot hold", "李明", "李\U00020000",
         QStringLiteral("更换姓名中有本软件不能保存的字！")},
    };
    const auto before = files();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        ScriptedMessages messages;
        onScreen([&](QWidget* screen) {
            // Keyboard focus is checked below, and Qt reports a focus widget just for an active
            // window.
            screen->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
            // Tests the first character, so an empty string skips the choice.
            if (*each.teacher) {
                EXPECT_TRUE(
                    chooseItem(screen, QStringLiteral("teacherList"), QString::fromUtf8(each.teacher)));
            }
            typeThroughInputMethod(screen, QStringLiteral("newNameBox"), QString::fromUtf8(each.typed));
            clickButton(screen, QStringLiteral("okButton"));
            if (each.message.isEmpty()) {
                EXPECT_TRUE(messages.shown().empty());
                // Leaves the steps, not the test: the screen is still closed and the files are
                // compared for this row too.
                return;
            }
            ASSERT_EQ(messages.shown().size(), 1u);
            EXPECT_EQ(messages.last().text, each.message);
            EXPECT_EQ(messages.last().title, QStringLiteral("警告"));
            EXPECT_EQ(messages.last().style, ui::StyleOkExclamation);
            // After a refusal the focus is back in the name box, ready for another name.
            EXPECT_EQ(QApplication::focusWidget(), findWidget(screen, QStringLiteral("newNameBox")));
        });
        EXPECT_EQ(files(), before);
    }
}

// Blanks that cannot be seen never reach the four tables: a pasted tab is refused as it is pasted, with
// its message, and full-width blanks at the ends go as ASCII ones do, in the tables and in the messages.
TEST_F(TeacherReplacementScreenTest, InvisibleBlanksNeverBecomePartOfTheNewName) {
    const auto before = files();
    ScriptedMessages messages;
    onScreen([&](QWidget* screen) {
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
        ASSERT_TRUE(chooseItem(screen, QStringLiteral("teacherList"), QStringLiteral("王芳")));
        // The whole paste is turned down, not just the tab: the box stays empty and 张华 doesn't
        // arrive in it.
        pasteInto(screen, QStringLiteral("newNameBox"), QStringLiteral("\t张华"));
        // The message may come after the paste call has returned, so it is waited for.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.shown().empty(); }));
        EXPECT_EQ(messages.texts(),
                  QStringList{QStringLiteral("更换姓名中不能有制表符、换行符等控制字符！")});
        EXPECT_EQ(findAs<QLineEdit>(screen, QStringLiteral("newNameBox"))->text(), QString());
        EXPECT_EQ(QApplication::focusWidget(), findWidget(screen, QStringLiteral("newNameBox")));
        EXPECT_EQ(files(), before);

        // The list is emptied before each further step, so that the comparison of all texts covers
        // that step alone.
        messages.clearShown();
        // U+3000 is the full-width blank. A name of nothing else counts as empty and gets the same
        // message as ASCII blanks.
        typeThroughInputMethod(screen, QStringLiteral("newNameBox"), QStringLiteral("\u3000\u3000"));
        clickButton(screen, QStringLiteral("okButton"));
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("更换姓名不能为空！")});
        EXPECT_EQ(files(), before);

        messages.clearShown();
        typeThroughInputMethod(screen, QStringLiteral("newNameBox"), QStringLiteral("\u3000张华\u3000"));
        clickButton(screen, QStringLiteral("okButton"));
        EXPECT_EQ(ui::currentNotice(), QStringLiteral("正在更换姓名：将[王芳]改名为[张华]"));
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("[王芳]改名为[张华]完成！")});
    });
    // The raw field is compared here, because trimmed text would hide a full-width blank at the
    // end: 张华 is four bytes, followed by four ASCII blanks to fill eight.
    EXPECT_EQ(folder.table(tables::TeacherRegister).text(1, fields::TeacherName), gbk("张华") + "    ");
    EXPECT_EQ(folder.table(tables::PeriodPlan).text(1, courseTeacherField("k02")), gbk("张华") + "    ");
    // The class cell is 14 bytes: 语文 and two blanks for the course, then 张华 and four blanks for
    // the teacher.
    EXPECT_EQ(folder.table(tables::ClassTimetables).text(1, slotFieldName(1)), gbk("语文  张华    "));
    EXPECT_EQ(folder.table(tables::TeacherTimetables).text(1, fields::TeacherName), gbk("张华") + "    ");
}

// The help tells every refusal as the screen gives it (with 新姓名 for the name typed). A teacher who
// already has lessons is refused as a new name, so the help must not warn that such a name puts him into
// two classes at once.
TEST_F(TeacherReplacementScreenTest, TheHelpTellsEveryRefusalTheScreenGives) {
    ScriptedMessages messages;
    onScreen([&](QWidget* screen) {
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
        ASSERT_TRUE(chooseItem(screen, QStringLiteral("teacherList"), QStringLiteral("李明")));
        // Three refusals come from the button, for an empty name, a taken one and one that GBK
        // can't hold; the pasted tab below gives the fourth.
        for (const QString& typed : {QString(), QStringLiteral("王芳"), QStringLiteral("李\U00020000")}) {
            typeThroughInputMethod(screen, QStringLiteral("newNameBox"), typed);
            clickButton(screen, QStringLiteral("okButton"));
        }
        pasteInto(screen, QStringLiteral("newNameBox"), QStringLiteral("\t张华"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return messages.shown().size() == 4; }));
    });
    // Checked again outside the steps, where a wrong count ends the test before the texts are
    // compared with the help.
    ASSERT_EQ(messages.shown().size(), 4u);
    // Taken by value, because the name in brackets is replaced in the copy. Just the message about
    // the taken name contains [王芳].
    for (QString text : messages.texts()) {
        text.replace(QStringLiteral("[王芳]"), QStringLiteral("[新姓名]"));
        EXPECT_TRUE(helpQuotes("非重排任课老师变更", text.toStdString())) << text.toStdString();
    }
    EXPECT_EQ(helpTextOf("非重排任课老师变更").find("两个班上课"), std::string::npos);
}

// The screen is worked with the keyboard alone: Down chooses the teacher, Tab goes to the new-name box,
// which holds no more than the tables keep, Enter goes on to S确定 without replacing, Space replaces.
TEST_F(TeacherReplacementScreenTest, TheKeyboardAloneReplacesAndEnterGoesOnToTheButton) {
    ScriptedMessages messages;
    onScreen([&](QWidget* screen) {
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
        auto* list = findAs<ui::PickList>(screen, QStringLiteral("teacherList"));
        EXPECT_EQ(QApplication::focusWidget(), list);
        // Nothing is chosen at first, so one Down lands on the first teacher.
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentText(), QStringLiteral("王芳"));
        QTest::keyClick(list, Qt::Key_Tab);
        auto* box = findAs<QLineEdit>(screen, QStringLiteral("newNameBox"));
        EXPECT_EQ(QApplication::focusWidget(), box);
        // The committed text goes straight to the box as an input method would send it, so the
        // limit of eight bytes is tested without key presses.
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("欧阳明月华"));
        QApplication::sendEvent(box, &typed);
        EXPECT_EQ(box->text(), QStringLiteral("欧阳明月"));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), findWidget(screen, QStringLiteral("okButton")));
        EXPECT_TRUE(messages.shown().empty());
        // Read while the screen is still open: Enter has moved the focus, and the register must
        // still hold the old name.
        EXPECT_EQ(fieldText(folder.table(tables::TeacherRegister), 1, fields::TeacherName), "王芳");
        // The key goes to whichever widget has the focus, which the check above showed to be the
        // button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("[王芳]改名为[欧阳明月]完成！")});
    });
    EXPECT_EQ(fieldText(folder.table(tables::TeacherRegister), 1, fields::TeacherName), "欧阳明月");
    EXPECT_EQ(classLesson(folder, 1, 1), "语文/欧阳明月");
}

// The access key runs the replacement from the new-name box, the focus going to the button.
TEST_F(TeacherReplacementScreenTest, AltSReplacesFromTheKeyboard) {
    ScriptedMessages messages;
    onScreen([&](QWidget* screen) {
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
        chooseItem(screen, QStringLiteral("teacherList"), QStringLiteral("李明"));
        // The new name begins with the old one and must still be taken as a different name; at six
        // bytes it fits the field.
        typeThroughInputMethod(screen, QStringLiteral("newNameBox"), QStringLiteral("李明华"));
        // Sent to the focused widget rather than to the button, so the access key has to find its
        // way there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), findWidget(screen, QStringLiteral("okButton")));
        // A Qt button answers its shortcut with an animated click: it takes the focus at once, but
        // the click itself follows from a timer, so the message has to be waited for.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.shown().empty(); }));
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("[李明]改名为[李明华]完成！")});
    });
    EXPECT_EQ(fieldText(folder.table(tables::TeacherRegister), 2, fields::TeacherName), "李明华");
}

} // namespace
} // namespace tavrin::test
