#include "ui/caption_button.h"
#include "ui/pick_list.h"

#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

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

} // namespace
} // namespace tavrin::ui
