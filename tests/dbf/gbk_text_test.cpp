#include "dbf/gbk_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrin {
namespace {

TEST(GbkTextTest, LiteralsBecomeTwoBytesPerChineseCharacter) {
    EXPECT_EQ(gbk("语文"), "\xD3\xEF\xCE\xC4");
    EXPECT_EQ(gbk("k01"), "k01");
    EXPECT_EQ(utf8FromGbk("\xD3\xEF\xCE\xC4"), "语文");
    EXPECT_EQ(fromQString(toQString(gbk("初二(10)班"))), gbk("初二(10)班"));
}

TEST(GbkTextTest, TellsTextThatGbkCannotHold) {
    EXPECT_TRUE(encodesAsGbk(QStringLiteral("王芳 T030")));
    EXPECT_TRUE(encodesAsGbk(QString()));
    EXPECT_FALSE(encodesAsGbk(QStringLiteral("王\U00020000"))); // a character of the extension B
    EXPECT_FALSE(encodesAsGbk(QStringLiteral("李\U0001F600"))); // an emoji
}

TEST(GbkTextTest, CutsOnlyAtWholeCharacters) {
    struct Case {
        std::string text; // UTF-8
        std::size_t width;
        std::string cut; // UTF-8
        std::string fitted;
    };
    const Case cases[] = {
        {"欧阳明华", 8, "欧阳明华", "欧阳明华"},   // exactly the width
        {"欧阳明华子", 8, "欧阳明华", "欧阳明华"}, // longer: cut after the last whole character
        {"A欧阳明华", 8, "A欧阳明", "A欧阳明 "},   // the fifth character would be split: left out
        {"语文", 3, "语", "语 "},
        {"体", 4, "体", "体  "},
        {"", 2, "", "  "},
        {"语", 1, "", " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " to " + std::to_string(c.width));
        const std::string text = gbk(c.text);
        EXPECT_EQ(wholeCharacterPrefix(text, c.width), gbk(c.cut).size());
        EXPECT_EQ(cutToWidth(text, c.width), gbk(c.cut));
        EXPECT_EQ(fitToWidth(text, c.width), gbk(c.fitted));
        EXPECT_EQ(fitToWidth(text, c.width).size(), c.width);
    }
}

TEST(GbkTextTest, TrimsBlanksOnlyAtTheGivenEnds) {
    const std::string padded = gbk("  王 明  ");
    EXPECT_EQ(trimRight(padded), gbk("  王 明"));
    EXPECT_EQ(trimLeft(padded), gbk("王 明  "));
    EXPECT_EQ(trim(padded), gbk("王 明"));
    EXPECT_EQ(trim("    "), "");
    EXPECT_TRUE(isBlank(""));
    EXPECT_TRUE(isBlank("        "));
    EXPECT_FALSE(isBlank(gbk("  王")));
}

// A name keeps the blanks inside it; ASCII and full-width blanks at its ends go, read character by
// character: 啊 is B0 A1, so 啊 followed by a lone A1 ends in A1 A1 without ending in a full-width blank.
TEST(GbkTextTest, NamesLoseAsciiAndFullWidthBlanksAtBothEnds) {
    const struct {
        std::string typed; // GBK
        std::size_t width;
        std::string stored; // GBK
    } cases[] = {
        {gbk("\u3000张三\u3000"), 8, gbk("张三")},
        {gbk(" \u3000 张\u3000三  \u3000"), 8, gbk("张\u3000三")},
        {gbk("\u3000\u3000"), 8, ""},
        {gbk("张三丰\u3000李"), 8, gbk("张三丰")}, // the cut leaves the full-width blank at the end
        {gbk("张三丰 李"), 8, gbk("张三丰")},
        {gbk("欧阳明月华"), 8, gbk("欧阳明月")},
        {gbk("啊") + "\xA1", 8, gbk("啊") + "\xA1"},
        {gbk("啊\u3000"), 8, gbk("啊")},
        {"\t", 8, "\t"}, // a control character is no blank: the boxes refuse it
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(utf8FromGbk(each.typed));
        EXPECT_EQ(storedName(each.typed, each.width), each.stored);
    }
    EXPECT_EQ(trimNameBlanks(gbk("\u3000 王 明\u3000 ")), gbk("王 明"));
    EXPECT_EQ(gbk("\u3000"), "\xA1\xA1");
}

TEST(GbkTextTest, EqualityIgnoresTrailingBlanksOnly) {
    EXPECT_TRUE(textEqual(gbk("语文    "), gbk("语文")));
    EXPECT_TRUE(textEqual("", "    "));
    EXPECT_FALSE(textEqual(gbk(" 语文"), gbk("语文")));
    EXPECT_FALSE(textEqual(gbk("语文"), gbk("语"))) << "exact comparison: a prefix is not equal";
    EXPECT_FALSE(textEqual(gbk("语"), gbk("语文")));
}

TEST(GbkTextTest, OrdersByUnsignedByteValue) {
    EXPECT_EQ(textCompare("2101", "2101  "), 0);
    EXPECT_LT(textCompare("1105", "2101"), 0);
    EXPECT_LT(textCompare("210", "2101"), 0);
    EXPECT_GT(textCompare("2101", "210"), 0);
    // Chinese text (bytes from 0x81) sorts after ASCII, as unsigned bytes do.
    EXPECT_LT(textCompare("zz", gbk("王")), 0);
    EXPECT_LT(textCompare(gbk("李"), gbk("王")), 0); // C0 EE before CD F5
    EXPECT_GT(textCompare(gbk("王"), ""), 0);
}

TEST(GbkTextTest, UpperCasesAsciiLettersAndKeepsChineseCharacters) {
    EXPECT_EQ(asciiUpper("k01"), "K01");
    EXPECT_EQ(asciiUpper("K40"), "K40");
    EXPECT_EQ(asciiUpper(gbk("k01语文")), gbk("K01语文"));
    // The second byte of 玥 (AB 68) is the letter h: it belongs to the character and is kept.
    EXPECT_EQ(gbk("王玥"), "\xCD\xF5\xAB\x68");
    EXPECT_EQ(asciiUpper(gbk("王玥a")), gbk("王玥A"));
}

} // namespace
} // namespace tavrin
