/*
 * Checks two kinds of notice laid over a window: one that lets its caller go on and vanishes at
 * the next key or click, and one that holds its caller until such input comes. A single line edit
 * is both the window underneath and the target of the keys, so its text tells whether a key got
 * through. Input for the holding kind has to be arranged before the call, since the code after it
 * runs only once the notice has gone.
 */
#include "tests/support/scripted_messages.h"
#include "ui/notice.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tavrin::ui {
namespace {

class NoticeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.resize(300, 100);
        window.show();
        edit.setFocus();
    }
    QLineEdit edit{nullptr};
    // An alias, not a second widget: the edit has no parent and is itself the top-level window
    // that the notices are placed over.
    QWidget& window = edit;
};

TEST_F(NoticeTest, DoesNotWaitAndGoesAtTheNextKeyWhichStillReachesTheScreen) {
    showNotice(QStringLiteral("正在处理，请稍候……"), &window);
    EXPECT_EQ(currentNotice(), QStringLiteral("正在处理，请稍候……"));
    QTest::keyClicks(&edit, QStringLiteral("a"));
    EXPECT_EQ(currentNotice(), QString());
    EXPECT_EQ(edit.text(), QStringLiteral("a"));
}

TEST_F(NoticeTest, GoesAtTheNextClickAndANewNoticeReplacesTheOld) {
    showNotice(QStringLiteral("一"), &window);
    showNotice(QStringLiteral("二"), &window);
    EXPECT_EQ(currentNotice(), QStringLiteral("二"));
    QTest::mouseClick(&edit, Qt::LeftButton);
    EXPECT_EQ(currentNotice(), QString());
}

TEST_F(NoticeTest, WaitingNoticeHoldsUntilAKeyAndThatKeyGoesNowhereElse) {
    const QString seen = test::runWithWaitingNotice(
        [&] { showNoticeUntilKeyOrClick(QStringLiteral("系统发生错误"), &window); });
    EXPECT_EQ(seen, QStringLiteral("系统发生错误"));
    EXPECT_EQ(currentNotice(), QString());

    // A key typed into the screen ends the wait but is not typed.
    QTimer::singleShot(0, [&] { QTest::keyClicks(&edit, QStringLiteral("x")); });
    // The zero timer fires only when an event loop runs, and here that is the wait inside this
    // call.
    showNoticeUntilKeyOrClick(QStringLiteral("等"), &window);
    EXPECT_EQ(edit.text(), QString());
}

// The failure notice is not to be missed: centred over the window in large text, while the passing notice
// stands small in the window's upper right corner.
TEST_F(NoticeTest, WaitingNoticeStandsCentredInLargeTextThePassingOneInTheCorner) {
    window.setGeometry(100, 80, 900, 600);
    QRect waiting;
    QFont waitingFont;
    test::runWithWindow(
        QStringLiteral("noticeLabel"),
        [&] { showNoticeUntilKeyOrClick(QStringLiteral("系统发生错误"), &window); },
        [&](QWidget* shown) {
            waiting = shown->geometry();
            waitingFont = shown->font();
            QTest::keyClick(shown, Qt::Key_Space);
        });
    // Two pixels of slack allow for one pixel of integer rounding on each axis.
    EXPECT_LE((waiting.center() - window.geometry().center()).manhattanLength(), 2);
    EXPECT_GE(waitingFont.pointSizeF(), QApplication::font().pointSizeF() * 1.5);
    EXPECT_TRUE(waitingFont.bold());

    showNotice(QStringLiteral("正在固定课时！"), &window);
    const QWidget* passing = test::topLevelNamed(QStringLiteral("noticeLabel"));
    ASSERT_NE(passing, nullptr);
    // QRect::right() is left + width - 1, so with this geometry the window's right is 999 and the
    // notice's must be 982; its top must be 80 + 48 = 128.
    EXPECT_EQ(passing->geometry().right(), window.geometry().right() - 17);
    EXPECT_EQ(passing->geometry().top(), window.geometry().top() + 48);
    EXPECT_LT(passing->font().pointSizeF(), QApplication::font().pointSizeF() * 1.5);
    QTest::keyClick(&edit, Qt::Key_Escape);
}

} // namespace
} // namespace tavrin::ui
