/*
 * Checks the rewriting of the character maps in a PDF's text layer, on small hand-made byte
 * strings. Each test passes the bytes and the text that was drawn to
 * withDrawnCharactersInTextLayer and compares the result with the expected bytes. One four-digit
 * code replaces another, so the length never changes.
 */
#include "print/pdf_text_layer.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Wraps the sections in the frame of a map, from begincmap to endcmap inside a stream, so a case
// spells out just the part that differs.
QByteArray toUnicodeMap(const QByteArray& sections) {
    return "stream\n/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
           "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n" +
           sections + "endcmap\nend\nend\nendstream\n";
}

// A look-alike the writer named a glyph by becomes the ideograph that was drawn; sources, what was drawn
// itself, anything outside a map and the file's length stay as they are.
TEST(PdfTextLayerTest, LookAlikesInTheToUnicodeMapsBecomeTheCharactersDrawn) {
    const struct {
        const char* what;
        const char* drawn;
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"an array of a range: 一 二 文 among others", "一二(文",
         "1 beginbfrange\n<0001> <0004> [<2F00> <0028> <2F06> <2F42> ]\nendbfrange\n",
         "1 beginbfrange\n<0001> <0004> [<4E00> <0028> <4E8C> <6587> ]\nendbfrange\n"},
        {"a range of one code", "音", "1 beginbfrange\n<0007> <0007> <2FB3>\nendbfrange\n",
         "1 beginbfrange\n<0007> <0007> <97F3>\nendbfrange\n"},
        {"a run of consecutive codes is left: it would change its neighbours too", "一",
         "1 beginbfrange\n<0007> <0008> <2F00>\nendbfrange\n",
         "1 beginbfrange\n<0007> <0008> <2F00>\nendbfrange\n"},
        {"pairs of single codes; a source in the radicals' range stays", "月语",
         "2 beginbfchar\n<2F00> <2F49>\n<0003> <8BED>\nendbfchar\n",
         "2 beginbfchar\n<2F00> <6708>\n<0003> <8BED>\nendbfchar\n"},
        {"radicals of the supplement and a variant of another block: 马 黄 胶", "马黄胶",
         "3 beginbfchar\n<0001> <2EE2>\n<0002> <2EE9>\n<0003> <3B35>\nendbfchar\n",
         "3 beginbfchar\n<0001> <9A6C>\n<0002> <9EC4>\n<0003> <80F6>\nendbfchar\n"},
        {"a radical drawn as itself, or whose ideograph was not drawn, stays", "⼀",
         "2 beginbfchar\n<0001> <2F00>\n<0002> <2F06>\nendbfchar\n",
         "2 beginbfchar\n<0001> <2F00>\n<0002> <2F06>\nendbfchar\n"},
        {"of two ordinary variants the one drawn: 壿 named by 墫", "壿",
         "1 beginbfchar\n<0001> <58AB>\nendbfchar\n", "1 beginbfchar\n<0001> <58FF>\nendbfchar\n"},
        {"an ideograph another glyph stands for is not taken: ⼾ is 户, 戶 has its glyph", "戶户",
         "2 beginbfchar\n<0001> <2F3E>\n<0002> <6236>\nendbfchar\n",
         "2 beginbfchar\n<0001> <6237>\n<0002> <6236>\nendbfchar\n"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // The codes before and after the map look like entries to be rewritten, but stand outside
        // it and must come through unchanged.
        const QByteArray pdf = "%PDF-1.4\n<2F00>\n" + toUnicodeMap(each.before) + "<2F06>\n%%EOF\n";
        const QByteArray rewritten = withDrawnCharactersInTextLayer(pdf, QString::fromUtf8(each.drawn));
        EXPECT_EQ(rewritten, "%PDF-1.4\n<2F00>\n" + toUnicodeMap(each.after) + "<2F06>\n%%EOF\n");
        EXPECT_EQ(rewritten.size(), pdf.size());
    }
}

// Each font has a map of its own: what one font's glyphs are named by does not bind another's.
TEST(PdfTextLayerTest, EachFontsMapIsReadOnItsOwn) {
    // The plain map already has a glyph for 6236, so its 2F3E becomes 6237. The bold map has no
    // such entry, so there the same 2F3E becomes 6236. Were the two maps read as one, 6236 would
    // count as taken in both.
    const QByteArray plain = toUnicodeMap("2 beginbfchar\n<0001> <2F3E>\n<0002> <6236>\nendbfchar\n");
    const QByteArray bold = toUnicodeMap("1 beginbfchar\n<0005> <2F3E>\nendbfchar\n");
    EXPECT_EQ(withDrawnCharactersInTextLayer(plain + bold, QStringLiteral("戶户")),
              toUnicodeMap("2 beginbfchar\n<0001> <6237>\n<0002> <6236>\nendbfchar\n") +
                  toUnicodeMap("1 beginbfchar\n<0005> <6236>\nendbfchar\n"));
}

// A map cut short or holding what the rewriter does not know is left as it stands from there on.
TEST(PdfTextLayerTest, AnUnknownOrCutShortMapIsLeftAlone) {
    // In turn: a token of an unknown kind inside an array, a code that breaks off before its
    // closing bracket, and a range that ends after its first code. Reading must stop at the end of
    // the data in the last two.
    for (const QByteArray& pdf :
         {QByteArray("begincmap\n1 beginbfrange\n<0001> <0001> [<2F00> (x) <2F00>]\nendbfrange\n"),
          QByteArray("begincmap\n1 beginbfchar\n<0001> <2F0"),
          QByteArray("begincmap\n1 beginbfrange\n<0001>")}) {
        const QByteArray rewritten = withDrawnCharactersInTextLayer(pdf, QStringLiteral("一"));
        EXPECT_EQ(rewritten.size(), pdf.size());
        // For the second input these four bytes are the broken code itself, <2F0, which must be
        // neither completed nor dropped.
        EXPECT_EQ(rewritten.mid(rewritten.size() - 4), pdf.mid(pdf.size() - 4));
    }
}

} // namespace
} // namespace tavrin
