#include "tests/support/scripted_messages.h"

#include "ui/button_row.h"
#include "ui/caption_button.h"
#include "ui/dark_disabled_text.h"
#include "ui/field_label.h"
#include "ui/gbk_width_validator.h"
#include "ui/guard.h"
#include "ui/message_box.h"
#include "ui/option_arrow_keys.h"
#include "ui/pick_list.h"

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavrin::ui {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(CaptionButton, LatinFirstLetterIsTheAccessKey) {
    const std::pair<QString, QString> cases[] = {{u"S确定"_s, u"&S确定"_s}, {u"C退出"_s, u"&C退出"_s},
                                                 {u"确定"_s, u"确定"_s},    {QString(), QString()},
                                                 {u"1号"_s, u"1号"_s},      {u"A&B"_s, u"&A&&B"_s}};
    for (const auto& [caption, shown] : cases)
        EXPECT_EQ(withAccessKey(caption), shown) << caption.toStdString();
    const CaptionButton button(QStringLiteral("S确定"));
    EXPECT_EQ(QKeySequence::mnemonic(button.text()), QKeySequence(Qt::ALT | Qt::Key_S));
}

// The access key moves the focus as a click does: the box left first says it was left, then the button acts.
TEST(CaptionButton, TheAccessKeyTakesTheFocusBeforeTheButtonActs) {
    QDialog screen;
    auto* box = new QLineEdit(&screen);
    auto* button = new CaptionButton(QStringLiteral("S确定"), &screen);
    auto* layout = new QVBoxLayout(&screen);
    layout->addWidget(box);
    layout->addWidget(button);
    std::vector<std::string> happened;
    QObject::connect(box, &QLineEdit::editingFinished, [&] { happened.push_back("box left"); });
    QObject::connect(button, &QPushButton::clicked, [&] { happened.push_back("clicked"); });
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    box->setFocus();
    QTest::keyClicks(box, u"12"_s);

    QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), button);
    EXPECT_TRUE(QTest::qWaitFor([&] { return happened.size() == 2; }));
    EXPECT_EQ(happened, (std::vector<std::string>{"box left", "clicked"}));
    EXPECT_EQ(box->text(), u"12"_s) << "the key typed nothing";

    // A box that refuses to be left keeps the focus, and the button does not act.
    happened.clear();
    QObject::connect(box, &QLineEdit::editingFinished, box, [box] { box->setFocus(); });
    box->setFocus();
    QTest::keyClicks(box, u"3"_s);
    QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(happened, (std::vector<std::string>{"box left"}));
    EXPECT_FALSE(button->isDown()) << "the button was not pressed, so no click follows";
}

// Tab goes through the row in the order of the row; Enter presses none of its buttons; a click runs the
// button's action, and a failure in it reaches the error handler instead of unwinding through Qt.
TEST(ButtonRow, TabFollowsTheRowEnterPressesNoneAndAFailureReachesTheHandler) {
    QDialog screen;
    auto* box = new QLineEdit(&screen);
    auto* buttons = new ButtonRow(&screen);
    std::vector<std::string> happened;
    QPushButton* ok = buttons->add(u"S确定"_s, u"okButton"_s, u"确定"_s, [&] { happened.push_back("ok"); });
    QPushButton* quit = buttons->add(u"C退出"_s, u"quitButton"_s, {},
                                     [] { throw std::runtime_error("the table is damaged"); });
    auto* layout = new QVBoxLayout(&screen);
    layout->addWidget(box);
    layout->addLayout(buttons);
    setFailureHandler([&](std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            happened.push_back(std::string("failure: ") + error.what());
        }
    });
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));

    EXPECT_EQ(screen.findChild<QPushButton*>(u"okButton"_s), ok);
    EXPECT_EQ(ok->text(), u"&S确定"_s);
    EXPECT_EQ(ok->toolTip(), u"确定"_s);
    EXPECT_EQ(screen.findChild<QPushButton*>(u"quitButton"_s), quit);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Return);
    QTest::keyClick(ok, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), quit);
    EXPECT_TRUE(happened.empty()) << "Enter pressed a button";

    QTest::keyClick(quit, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !happened.empty(); }));
    QTest::mouseClick(quit, Qt::LeftButton);
    setFailureHandler({});
    EXPECT_EQ(happened, (std::vector<std::string>{"ok", "failure: the table is damaged"}));
}

// A box shown disabled, because the user may not change it, draws its text as dark as an enabled box.
TEST(DarkDisabledText, ADisabledBoxIsDrawnAsDarkAsAnEnabledOne) {
    const auto darkestGrey = [](QLineEdit& box) {
        box.resize(120, 30);
        const QImage picture = box.grab().toImage();
        int darkest = 255;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                darkest = std::min(darkest, qGray(picture.pixel(x, y)));
        return darkest;
    };
    QLineEdit enabled(u"王芳"_s);
    QLineEdit disabled(u"王芳"_s);
    disabled.setEnabled(false);
    const int grey = darkestGrey(disabled);
    keepTextDarkWhenDisabled(&disabled);
    EXPECT_EQ(darkestGrey(disabled), darkestGrey(enabled));
    EXPECT_LT(darkestGrey(disabled), grey) << "a disabled box was drawn dark already: the test shows nothing";
}

TEST(PickList, OffersOnlyItsItemsAndSelectsIgnoringTrailingBlanks) {
    PickList list;
    EXPECT_FALSE(list.isEditable());
    list.setItems({QStringLiteral("语文    "), QStringLiteral("数学")});
    EXPECT_EQ(list.itemText(0), QStringLiteral("语文"));
    list.selectText(QStringLiteral("数学  "));
    EXPECT_EQ(list.currentIndex(), 1);
    list.selectText(QStringLiteral("英语"));
    EXPECT_EQ(list.currentIndex(), -1);
}

// A drop-down is as wide as its shown length whatever it holds: a long name does not widen the screen.
TEST(PickList, ItsWidthIsItsShownLengthWhateverItsItems) {
    PickList empty;
    PickList holdingALongName;
    holdingALongName.setItems({QStringLiteral("欧阳明月欧阳明月欧阳明月欧阳明月")});
    for (PickList* list : {&empty, &holdingALongName})
        list->setShownLength(8);
    EXPECT_EQ(holdingALongName.sizeHint().width(), empty.sizeHint().width());
    PickList wider;
    wider.setShownLength(10);
    EXPECT_GT(wider.sizeHint().width(), empty.sizeHint().width());
}

// A screen reader names a field by its label.
TEST(FieldLabel, NamesItsFieldBesideIt) {
    QWidget screen;
    auto* box = new QLineEdit(&screen);
    QLabel* label = labelFor(box, u"更换姓名"_s);
    EXPECT_EQ(label->parentWidget(), &screen);
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(field, nullptr);
    const auto relations = field->relations(QAccessible::Label);
    ASSERT_EQ(relations.size(), 1);
    EXPECT_EQ(relations.front().first->object(), label);
}

// The box holds at most 8 GBK bytes of what is stored (the text without its outer blanks) while typing.
TEST(GbkWidthValidator, TheBoxHoldsWhatTheFieldHoldsWhileTyping) {
    const struct {
        const char* what;
        const char* before; // in the box, the cursor at `at`
        int at;
        const char* keys;      // typed key by key
        const char* committed; // then committed by the input method
        const char* shown;
    } cases[] = {
        {"keys past the width", "", 0, "abcdefghij", "", "abcdefgh"},
        {"Chinese cut at a whole character", "a", 1, "", "张三李四", "a张三李"},
        {"outer blanks take no room", "", 0, "  ", "张三李四", "  张三李四"},
        {"outer full-width blanks take no room", "", 0, "", "\u3000张三李四\u3000", "\u3000张三李四\u3000"},
        {"a tab is refused whole", "张三", 2, "", "\t李", "张三"},
        {"a line break is refused whole", "张三", 2, "", "李\n", "张三"},
        {"inserted in the middle, the text after the cursor kept", "张李四", 1, "", "三王", "张三李四"},
        {"digits and Chinese mixed", "12", 2, "345", "六七", "12345六"},
        {"nothing typed", "abc", 3, "", "", "abc"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        QLineEdit box;
        box.setValidator(new GbkWidthValidator(8, &box));
        box.setText(QString::fromUtf8(each.before));
        box.setCursorPosition(each.at);
        QTest::keyClicks(&box, QString::fromUtf8(each.keys));
        if (*each.committed) {
            QInputMethodEvent typed;
            typed.setCommitString(QString::fromUtf8(each.committed));
            QApplication::sendEvent(&box, &typed);
        }
        EXPECT_EQ(box.text(), QString::fromUtf8(each.shown));
    }
}

// A control character typed or pasted into a name box is refused with a message that names the box, which
// keeps what it held and the focus; a name the screen puts into the box as stored is no input of the user.
TEST(GbkWidthValidator, AControlCharacterIsRefusedWithAMessageNamingTheBox) {
    test::ScriptedMessages messages;
    QDialog screen;
    auto* box = new QLineEdit(&screen);
    box->setObjectName(u"nameBox"_s);
    GbkWidthValidator::install(box, 8, u"姓名"_s);
    auto* layout = new QVBoxLayout(&screen);
    layout->addWidget(box);
    layout->addWidget(new QLineEdit(&screen));
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    const ShownMessage refusal{u"姓名中不能有制表符、换行符等控制字符！"_s, u"警告"_s, StyleOkExclamation};

    test::typeThroughInputMethod(&screen, u"nameBox"_s, u"张三"_s);
    const struct {
        const char* what;
        QString pasted;
        QString kept;
        bool refused;
    } cases[] = {
        {"a tab", u"\t李"_s, u"张三"_s, true},
        {"a line break of a copied cell", u"李四\r\n"_s, u"张三"_s, true},
        {"a name without one", u"李"_s, u"张三李"_s, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        messages.clearShown();
        test::pasteInto(&screen, u"nameBox"_s, each.pasted);
        QTest::qWait(1);
        EXPECT_EQ(box->text(), each.kept);
        EXPECT_EQ(QApplication::focusWidget(), box);
        if (each.refused) {
            ASSERT_EQ(messages.shown().size(), 1u);
            EXPECT_EQ(messages.last().text, refusal.text);
            EXPECT_EQ(messages.last().title, refusal.title);
            EXPECT_EQ(messages.last().style, refusal.style);
        } else {
            EXPECT_TRUE(messages.shown().empty());
        }
    }

    messages.clearShown();
    box->setText(u"王\t五"_s);
    QTest::qWait(1);
    EXPECT_EQ(box->text(), u"王\t五"_s);
    EXPECT_TRUE(messages.shown().empty());
}

// Arrow keys move the focus through a group of options and never choose one; Space chooses; Tab comes to
// the chosen one.
TEST(OptionArrowKeys, ArrowsMoveTheFocusAndOnlySpaceChooses) {
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    row->addWidget(before);
    QButtonGroup group;
    std::vector<QAbstractButton*> options;
    for (const char* name : {"一", "二", "三"}) {
        auto* option = new QRadioButton(QString::fromUtf8(name), &window);
        group.addButton(option, static_cast<int>(options.size()));
        row->addWidget(option);
        options.push_back(option);
    }
    OptionArrowKeys::install(options);
    options[2]->setEnabled(false);
    int chosen = -1;
    QObject::connect(&group, &QButtonGroup::idClicked, [&](int id) { chosen = id; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    options[0]->setChecked(true);
    options[0]->setFocus();

    // Right goes to 二, Right again passes the disabled 三 and goes round to 一, Left and Up back to 二.
    const std::pair<Qt::Key, int> moves[] = {
        {Qt::Key_Right, 1}, {Qt::Key_Right, 0}, {Qt::Key_Left, 1}, {Qt::Key_Down, 0}, {Qt::Key_Up, 1}};
    for (const auto& [key, focused] : moves) {
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(QApplication::focusWidget(), options[static_cast<std::size_t>(focused)]);
        EXPECT_TRUE(options[0]->isChecked());
        EXPECT_EQ(chosen, -1);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(options[1]->isChecked());
    EXPECT_EQ(chosen, 1);

    // Tab into the group lands on the chosen option.
    before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), options[1]);
}

} // namespace
} // namespace tavrin::ui
