#include "app/qt_chinese_texts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tavrin::app {
namespace {

// The buttons Qt's own dialogs are made of (the folder chooser's, the print dialog's) read in Chinese.
TEST(QtChineseTexts, QtsOwnButtonsReadInChinese) {
    ASSERT_TRUE(installQtChineseTexts(*QCoreApplication::instance()));
    QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    EXPECT_TRUE(buttons.button(QDialogButtonBox::Cancel)->text().contains(QStringLiteral("取消")))
        << buttons.button(QDialogButtonBox::Cancel)->text().toStdString();
    EXPECT_TRUE(buttons.button(QDialogButtonBox::Open)->text().contains(QStringLiteral("打开")))
        << buttons.button(QDialogButtonBox::Open)->text().toStdString();
}

} // namespace
} // namespace tavrin::app
