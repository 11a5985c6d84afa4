#include "ui/caption_button.h"
#include "ui/pick_list.h"

#include <QKeySequence>

#include <gtest/gtest.h>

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
