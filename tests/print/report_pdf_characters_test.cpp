#include "print/built_in_layouts.h"
#include "print/report.h"
#include "tests/print/pdf_text.h"
#include "tests/support/temp_folder.h"

#include "data/week_grid.h"
#include "dbf/gbk_text.h"

#include <QFont>
#include <QRawFont>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

namespace tavrin {
namespace {

constexpr int CharactersACell = 3;

// The hanzi of the GBK code page (the unified ideographs its two-byte codes decode to), in code order;
// with `gb2312Only` those of GB2312's rows 16-87 alone.
QString gbkHanzi(bool gb2312Only) {
    QString hanzi;
    for (int lead = gb2312Only ? 0xB0 : 0x81; lead <= (gb2312Only ? 0xF7 : 0xFE); ++lead)
        for (int trail = gb2312Only ? 0xA1 : 0x40; trail <= 0xFE; ++trail) {
            const char bytes[] = {static_cast<char>(lead), static_cast<char>(trail)};
            const QString decoded = toQString(std::string_view(bytes, 2));
            if (decoded.size() == 1 && decoded[0].unicode() >= 0x4E00 && decoded[0].unicode() <= 0x9FFF)
                hanzi += decoded[0];
        }
    return hanzi;
}

// One glyph stands for one character in a PDF, so characters the font draws alike cannot be told apart
// on the same pages: each document takes the characters whose glyphs, plain and bold, are not yet in it.
std::vector<QString> documentsOfDistinctGlyphs(const QString& characters, const QString& family) {
    std::vector<QRawFont> fonts;
    for (const bool bold : {false, true}) {
        QFont font(family);
        font.setBold(bold);
        font.setPixelSize(48);
        fonts.push_back(QRawFont::fromFont(font));
    }
    std::vector<QString> documents;
    std::vector<std::set<std::pair<std::size_t, quint32>>> glyphsTaken;
    for (const QChar c : characters) {
        std::vector<std::pair<std::size_t, quint32>> glyphs;
        for (std::size_t font = 0; font < fonts.size(); ++font)
            glyphs.emplace_back(font, fonts[font].glyphIndexesForString(QString(c)).value(0));
        std::size_t document = 0;
        while (document < documents.size() &&
               std::any_of(glyphs.begin(), glyphs.end(),
                           [&](const auto& glyph) { return glyphsTaken[document].contains(glyph); }))
            ++document;
        if (document == documents.size()) {
            documents.emplace_back();
            glyphsTaken.emplace_back();
        }
        documents[document] += c;
        glyphsTaken[document].insert(glyphs.begin(), glyphs.end());
    }
    return documents;
}

// Class pages of the 7-day layout whose cells hold the characters, three a cell, each once in the course
// (bold) and once in the teacher line under it (plain).
Report reportOf(const QString& characters) {
    Report report{*builtInLayout(classLayoutName(7)), {}, {}};
    for (qsizetype at = 0; at < characters.size();) {
        ReportRecord page;
        for (ReportCell& cell : page.cells) {
            cell.course = cell.detail = characters.mid(at, CharactersACell);
            at += CharactersACell;
        }
        report.records.push_back(page);
    }
    return report;
}

// The hanzi of the text: ideographs and the radicals that look like them.
std::set<char16_t> hanOf(const QString& text) {
    std::set<char16_t> han;
    for (const QChar c : text)
        if (c.script() == QChar::Script_Han)
            han.insert(c.unicode());
    return han;
}

QString hex(char16_t c) {
    return QString::number(c, 16).toUpper() + QLatin1Char(' ') + QChar(c);
}

// What a PDF gives back when searched or copied is what its pages show: for every hanzi of GB2312 and of
// GBK, in bold and plain type, the character the text layer names for its glyph is the one drawn (the
// font draws 马 as the radical ⻢, 胶 as 㬵, 一 as ⼀, which the writer would name).
TEST(ReportPdfCharactersTest, EveryHanziReadsBackAsTheCharacterDrawn) {
    const test::TempFolder temp;
    QString frame = QStringLiteral("课程表");
    for (int day = 1; day <= DaysPerWeek; ++day)
        frame += QString::fromStdString(dayLabel(day)) + QString::fromStdString(periodLabel(day));
    for (const bool gb2312Only : {true, false}) {
        const QString hanzi = gbkHanzi(gb2312Only);
        SCOPED_TRACE(gb2312Only ? "GB2312" : "GBK");
        ASSERT_EQ(hanzi.size(), gb2312Only ? 6763 : 20902);
        const QString family = builtInLayout(classLayoutName(7))->fontFamily;
        for (const QString& characters : documentsOfDistinctGlyphs(hanzi, family)) {
            const Report report = reportOf(characters);
            const QString pdf = temp.path() + QStringLiteral("/hanzi.pdf");
            ASSERT_TRUE(writeReportPdf(pdf, report, report.layout.pageLayout()));
            const std::set<char16_t> read = hanOf(test::pdfPages(pdf).join(QString()));
            const std::set<char16_t> drawn = hanOf(characters + frame);
            std::vector<char16_t> missing, foreign;
            std::set_difference(drawn.begin(), drawn.end(), read.begin(), read.end(),
                                std::back_inserter(missing));
            std::set_difference(read.begin(), read.end(), drawn.begin(), drawn.end(),
                                std::back_inserter(foreign));
            QStringList missingNames, foreignNames;
            for (const char16_t c : missing)
                missingNames << hex(c);
            for (const char16_t c : foreign)
                foreignNames << hex(c);
            EXPECT_TRUE(missing.empty())
                << "drawn, not read back: " << missingNames.join(u", ").toStdString();
            EXPECT_TRUE(foreign.empty())
                << "read back, not drawn: " << foreignNames.join(u", ").toStdString();
        }
    }
}

} // namespace
} // namespace tavrin
