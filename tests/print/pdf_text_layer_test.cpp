#include "print/pdf_text_layer.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

QByteArray toUnicodeMap(const QByteArray& sections) {
    return "stream\n/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
           "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n" +
           sections + "endcmap\nend\nend\nendstream\n";
}

// Radicals among the destinations become the characters they stand for; sources, other code points,
// anything outside a map and the file's length stay as they are.
TEST(PdfTextLayerTest, RadicalsInTheToUnicodeMapsBecomeTheCharactersTheyStandFor) {
    const struct {
        const char* what;
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"an array of a range: 一 二 文 among others",
         "1 beginbfrange\n<0001> <0004> [<2F00> <0028> <2F06> <2F42> ]\nendbfrange\n",
         "1 beginbfrange\n<0001> <0004> [<4E00> <0028> <4E8C> <6587> ]\nendbfrange\n"},
        {"a range of one code", "1 beginbfrange\n<0007> <0007> <2FB3>\nendbfrange\n",
         "1 beginbfrange\n<0007> <0007> <97F3>\nendbfrange\n"},
        {"a run of consecutive codes is left: it would change its neighbours too",
         "1 beginbfrange\n<0007> <0008> <2F00>\nendbfrange\n",
         "1 beginbfrange\n<0007> <0008> <2F00>\nendbfrange\n"},
        {"pairs of single codes; a source in the radicals' range stays",
         "2 beginbfchar\n<2F00> <2F49>\n<0003> <8BED>\nendbfchar\n",
         "2 beginbfchar\n<2F00> <6708>\n<0003> <8BED>\nendbfchar\n"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const QByteArray pdf = "%PDF-1.4\n<2F00>\n" + toUnicodeMap(each.before) + "<2F06>\n%%EOF\n";
        const QByteArray rewritten = withOrdinaryCharactersInTextLayer(pdf);
        EXPECT_EQ(rewritten, "%PDF-1.4\n<2F00>\n" + toUnicodeMap(each.after) + "<2F06>\n%%EOF\n");
        EXPECT_EQ(rewritten.size(), pdf.size());
    }
}

// A map cut short or holding what the rewriter does not know is left as it stands from there on.
TEST(PdfTextLayerTest, AnUnknownOrCutShortMapIsLeftAlone) {
    for (const QByteArray& pdf :
         {QByteArray("begincmap\n1 beginbfrange\n<0001> <0001> [<2F00> (x) <2F00>]\nendbfrange\n"),
          QByteArray("begincmap\n1 beginbfchar\n<0001> <2F0"),
          QByteArray("begincmap\n1 beginbfrange\n<0001>")}) {
        const QByteArray rewritten = withOrdinaryCharactersInTextLayer(pdf);
        EXPECT_EQ(rewritten.size(), pdf.size());
        EXPECT_EQ(rewritten.mid(rewritten.size() - 4), pdf.mid(pdf.size() - 4));
    }
}

} // namespace
} // namespace tavrin
