/*
 * Drives the help browser the way a user would, from the kihelp menu through a group screen to the
 * ki610 text screen and back. runWithWindow() gets a window's name, the step that opens it and the
 * work to do on it, so nested calls follow the nested screens, and each piece of work must end by
 * closing its own window. The texts shown are compared with those built into the program. Other
 * cases cover missing records, use of the keyboard and unusual or damaged memo data.
 */
#include "help/help_entries.h"
#include "help/help_groups.h"

#include "tests/support/screen_fixture.h"
#include "tests/support/scripted_messages.h"

#include "ui/message_box.h"

#include "data/help_texts.h"
#include "data/table_names.h"
#include "dbf/failure.h"
#include "dbf/gbk_text.h"

#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrin::help {
namespace {

using test::clickButton;
using test::findAs;
using test::runWithWindow;
using test::ScriptedMessages;

// onHelp() and onGroup() nest: the work passed to the first calls the second with the menu it
// receives.
class HelpBrowserTest : public test::ScreenFixture {
  protected:
    // Opens the help browser, lets `act` work on kihelp and leaves it by "返    回".
    void onHelp(const std::function<void(QWidget*)>& act) {
        runWithWindow(
            QStringLiteral("kihelp"), [&] { ki61(context); },
            [&](QWidget* menu) {
                // The work runs before the leaving click, so it must leave the menu open. A test
                // that closes kihelp itself calls runWithWindow() directly.
                act(menu);
                clickButton(menu, QStringLiteral("returnOption"));
            });
    }

    // Opens a group screen from kihelp, lets `act` work on it and leaves it by "返回".
    static void onGroup(QWidget* menu, const HelpGroup& group, const std::function<void(QWidget*)>& act) {
        // A group's screen name also names its menu option: a screen called ki612 is opened by
        // ki612Option.
        runWithWindow(
            QString::fromStdString(group.screenName),
            [&] { clickButton(menu, QString::fromStdString(group.screenName) + QStringLiteral("Option")); },
            [&](QWidget* screen) {
                act(screen);
                clickButton(screen, QStringLiteral("returnOption"));
            });
    }
};

// Collects the captions of all radio buttons, so the option that leaves the screen is in the list
// too and expected lists must end with it.
QStringList optionCaptions(QWidget* screen) {
    QStringList captions;
    for (const QRadioButton* option : screen->findChildren<QRadioButton*>())
        captions << option->text();
    return captions;
}

// Holds copies of what the text screen showed, because the screen is already closed when the
// checks run.
struct ShownText {
    QString caption;
    QString topic;
    QString text;
    bool readOnly = false;
};

// Chooses a topic of a group screen, reads the text screen and closes it by Esc.
ShownText openTopic(QWidget* group, int index) {
    ShownText shown;
    // The index counts from 0 but the options count from 1, so index 0 clicks topic1Option.
    runWithWindow(
        QStringLiteral("ki610"), [&] { clickButton(group, QStringLiteral("topic%1Option").arg(index + 1)); },
        [&](QWidget* text) {
            shown.caption = text->windowTitle();
            shown.topic = findAs<QLabel>(text, QStringLiteral("topicLabel"))->text();
            auto* box = findAs<QTextEdit>(text, QStringLiteral("helpTextBox"));
            shown.text = box->toPlainText();
            shown.readOnly = box->isReadOnly();
            test::pressKey(text, {}, Qt::Key_Escape);
        });
    return shown;
}

// Looks up the built-in text of a topic. Line ends become "\n", since QTextEdit gives its plain
// text that way. An unknown topic gives an empty string, so callers also check that the shown text
// is not empty.
QString programText(const std::string& topic) {
    const auto found = std::find_if(helpTexts().begin(), helpTexts().end(),
                                    [&](const HelpText& help) { return help.topic == topic; });
    return found == helpTexts().end()
               ? QString()
               : QString::fromStdString(found->text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

TEST_F(HelpBrowserTest, EveryTopicOfEveryGroupOpensItsText) {
    // Opened only so that the closing of all tables by the entry can be observed.
    folder.table(tables::CourseCatalogue);
    onHelp([&](QWidget* menu) {
        EXPECT_FALSE(folder.isOpen(tables::CourseCatalogue)) << "the entry closes every table first";
        EXPECT_EQ(menu->windowTitle(), QStringLiteral("帮  助"));
        EXPECT_EQ(optionCaptions(menu),
                  (QStringList{QStringLiteral("排课计划"), QStringLiteral("课表安排"),
                               QStringLiteral("排课查询"), QStringLiteral("课表打印"),
                               QStringLiteral("数据维护"), QStringLiteral("返    回")}));
        for (const HelpGroup& group : helpGroups()) {
            SCOPED_TRACE(group.screenName);
            onGroup(menu, group, [&](QWidget* screen) {
                EXPECT_EQ(screen->windowTitle(), QStringLiteral("帮助"));
                QStringList expected;
                for (const std::string& topic : group.topics)
                    expected << QString::fromStdString(topic);
                // The topics must appear in the order of the group's list, followed by the option
                // that goes back.
                EXPECT_EQ(optionCaptions(screen), expected << QStringLiteral("返回"));
                for (std::size_t i = 0; i < group.topics.size(); ++i) {
                    SCOPED_TRACE(group.topics[i]);
                    const ShownText shown = openTopic(screen, static_cast<int>(i));
                    EXPECT_EQ(shown.caption, QStringLiteral("使用帮助"));
                    EXPECT_EQ(shown.topic, QString::fromStdString(group.topics[i]) + QStringLiteral("帮助:"));
                    EXPECT_EQ(shown.text, programText(group.topics[i]));
                    EXPECT_FALSE(shown.text.isEmpty());
                    EXPECT_TRUE(shown.readOnly);
                    EXPECT_TRUE(screen->isVisible()) << "Esc on the text leaves the group screen up";
                }
                // The loop ended with the last topic, and as options count from 1 its number
                // equals the size of the list.
                EXPECT_TRUE(
                    findAs<QRadioButton>(screen, QStringLiteral("topic%1Option").arg(group.topics.size()))
                        ->isChecked())
                    << "the chosen topic stays marked";
            });
            EXPECT_TRUE(menu->isVisible()) << "返回 goes back to kihelp";
        }
    });
}

TEST_F(HelpBrowserTest, ATopicWithoutRecordIsToldAndTheBrowserCanStillBeLeft) {
    // Emptying the table and then closing it makes the entry open a help table without any record.
    folder.table(tables::HelpTexts).empty();
    folder.closeAll();
    ScriptedMessages messages;
    // Watches for text screens. None may open when a topic has no record, so its count must still
    // be 0 at the end.
    test::WindowCloser texts(QStringLiteral("ki610"));
    std::size_t topics = 0;
    // onHelp() does not fit here: it would click the return option after Esc has already closed
    // the menu.
    runWithWindow(
        QStringLiteral("kihelp"), [&] { ki61(context); },
        [&](QWidget* menu) {
            for (const HelpGroup& group : helpGroups())
                onGroup(menu, group, [&](QWidget* screen) {
                    for (std::size_t i = 0; i < group.topics.size(); ++i) {
                        clickButton(screen, QStringLiteral("topic%1Option").arg(i + 1));
                        ++topics;
                        // The number of messages must keep step with the number of choices, so
                        // each choice brings exactly one message.
                        ASSERT_EQ(messages.shown().size(), topics) << group.topics[i];
                        EXPECT_EQ(messages.last().text, QStringLiteral("没有关于此项的帮助信息！"));
                        EXPECT_EQ(messages.last().title, QStringLiteral("帮助"));
                        EXPECT_EQ(messages.last().style, ui::StyleOkExclamation);
                        EXPECT_TRUE(screen->isVisible()) << "the group screen stays";
                    }
                });
            // A group screen can be left by Esc as well as by its return option.
            runWithWindow(
                QStringLiteral("ki615"), [&] { clickButton(menu, QStringLiteral("ki615Option")); },
                [](QWidget* screen) { test::pressKey(screen, {}, Qt::Key_Escape); });
            test::pressKey(menu, {}, Qt::Key_Escape);
            EXPECT_FALSE(menu->isVisible()) << "Esc closes kihelp";
        });
    // The total over all groups. Adding or removing a help topic means changing this number.
    EXPECT_EQ(topics, 16u);
    EXPECT_EQ(texts.closed(), 0);
}

TEST_F(HelpBrowserTest, ArrowKeysOnlyMoveBetweenOptionsAndEnterOrSpaceChooses) {
    // Counts any ki611 screen that opens. Focus starts on that group's option, so an arrow key
    // that chose instead of moving would be noticed here.
    test::WindowCloser groups(QStringLiteral("ki611"));
    onHelp([&](QWidget* menu) {
        // The arrow keys move the focus of the active window only.
        menu->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(menu));
        EXPECT_EQ(menu->focusWidget()->objectName(), QStringLiteral("ki611Option"));
        // Two steps down lead from ki611Option to ki613Option, and one step up leads back to
        // ki612Option.
        test::pressKey(menu, {}, Qt::Key_Down);
        test::pressKey(menu, {}, Qt::Key_Down);
        EXPECT_EQ(menu->focusWidget()->objectName(), QStringLiteral("ki613Option"));
        test::pressKey(menu, {}, Qt::Key_Up);
        EXPECT_EQ(menu->focusWidget()->objectName(), QStringLiteral("ki612Option"));
        // Qt's radio buttons usually become checked when the arrow keys reach them; here moving
        // the focus must leave them all unchecked.
        for (const QRadioButton* option : menu->findChildren<QRadioButton*>())
            EXPECT_FALSE(option->isChecked()) << option->objectName().toStdString();

        runWithWindow(
            QStringLiteral("ki612"), [&] { test::pressKey(menu, {}, Qt::Key_Return); },
            [](QWidget* group) {
                group->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(group));
                // One step down moves from the first topic to the second, and Space opens it; the
                // label checked below belongs to that second topic.
                test::pressKey(group, {}, Qt::Key_Down);
                runWithWindow(
                    QStringLiteral("ki610"), [&] { test::pressKey(group, {}, Qt::Key_Space); },
                    [](QWidget* text) {
                        EXPECT_EQ(findAs<QLabel>(text, QStringLiteral("topicLabel"))->text(),
                                  QStringLiteral("课表固定课时设置帮助:"));
                        test::pressKey(text, {}, Qt::Key_Escape);
                    });
                test::pressKey(group, {}, Qt::Key_Escape);
            });
        // Back on the menu, the option chosen by Enter is now checked and still has the focus.
        EXPECT_TRUE(findAs<QRadioButton>(menu, QStringLiteral("ki612Option"))->isChecked());
        EXPECT_EQ(menu->focusWidget()->objectName(), QStringLiteral("ki612Option"));
    });
    EXPECT_EQ(groups.closed(), 0);
}

TEST_F(HelpBrowserTest, AnEmptyOrForeignMemoShowsWhatIsThereAndADamagedOneIsAFailure) {
    Table& helpTable = folder.table(tables::HelpTexts);
    // Finds a topic's record by its text. locate() gives 0 when nothing matches, and a write to
    // record 0 is ignored, so a misspelt topic would show up only in the checks further down.
    const auto recordOf = [&](const char* topic) {
        return helpTable.locate(
            [&](const Record& each) { return textEqual(each.text(fields::HelpTopic), gbk(topic)); });
    };
    helpTable.setText(recordOf("学科场地查询"), fields::HelpText, "");
    // The explicit length of 8 is needed because the bytes include a zero, which would otherwise
    // end the string after two.
    helpTable.setText(recordOf("老师任课情况查询"), fields::HelpText,
                      std::string("\xff\xfe\x00\x81\r\nok", 8));
    // The blanks added after the topic must not keep the browser from finding its record.
    helpTable.setText(recordOf("学科场地查询"), fields::HelpTopic, gbk("学科场地查询   "));
    // Closing the tables makes the browser read the changed records from the files.
    folder.closeAll();

    onHelp([&](QWidget* menu) {
        // The first two topics of the third group are the two records changed above.
        onGroup(menu, helpGroups()[2], [&](QWidget* screen) {
            const ShownText empty = openTopic(screen, 0);
            EXPECT_EQ(empty.topic, QStringLiteral("学科场地查询帮助:"));
            // A record with an empty memo still opens the text screen, unlike a missing record,
            // which brings a message.
            EXPECT_EQ(empty.text, QString());
            const ShownText foreign = openTopic(screen, 1);
            // The readable end of the text must survive the odd bytes before it, with its line
            // break as "\n", and no zero character may reach the screen.
            EXPECT_TRUE(foreign.text.endsWith(QStringLiteral("\nok")));
            EXPECT_FALSE(foreign.text.contains(QChar(u'\0')));
        });
    });

    // A memo block pointer past the end of the memo file: the table cannot be read.
    folder.closeAll();
    QFile memo(folder.dir() + QStringLiteral("/kbhelp.fpt"));
    ASSERT_TRUE(memo.open(QIODevice::ReadWrite));
    // Only the memo file is shortened; the records keep their block pointers, which now lead past
    // its end.
    memo.resize(600);
    memo.close();
    // The failure must come from the entry itself, before any topic is chosen.
    EXPECT_THROW(ki61(context), Failure);
}

} // namespace
} // namespace tavrin::help
