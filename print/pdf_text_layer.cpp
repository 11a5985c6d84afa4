#include "pdf_text_layer.h"

#include "look_alike_ideographs.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

namespace tavrin {

namespace {

using CodePoints = std::unordered_set<char16_t>;

CodePoints codePointsOf(const QString& text) {
    CodePoints codePoints;
    for (const QChar c : text)
        codePoints.insert(c.unicode());
    return codePoints;
}

// A destination code "<XXXX>" of a ToUnicode map: where it stands and what it says.
struct Destination {
    qsizetype position;
    char16_t codePoint;
};

// Walks the codes "<XXXX>" and the brackets of one bfchar or bfrange section.
class SectionReader {
  public:
    SectionReader(const QByteArray& text, qsizetype begin, qsizetype end)
        : text_(text), at_(begin), end_(end) {}

    // The next token: a code (its position), '[' or ']'; nothing at the end of the section or at anything
    // this reader does not know, where the section is left as it stands.
    struct Token {
        char kind; // 'c' code, '[' or ']'
        qsizetype position;
    };
    std::optional<Token> next() {
        while (at_ < end_ && std::isspace(static_cast<unsigned char>(text_[at_])))
            ++at_;
        if (at_ >= end_)
            return std::nullopt;
        const char c = text_[at_];
        if (c == '[' || c == ']')
            return Token{c, at_++};
        if (c != '<' || at_ + 6 > end_ || text_[at_ + 5] != '>')
            return std::nullopt;
        const Token code{'c', at_};
        at_ += 6;
        return code;
    }

    std::optional<char16_t> valueAt(qsizetype position) const {
        bool ok = false;
        const uint value = text_.mid(position + 1, 4).toUInt(&ok, 16);
        return ok ? std::optional<char16_t>(static_cast<char16_t>(value)) : std::nullopt;
    }

  private:
    const QByteArray& text_;
    qsizetype at_;
    qsizetype end_;
};

// What one walk over a map hands on: each destination that names one glyph alone (which may be
// rewritten), and each run of consecutive destinations "<low> <high> <first>" (which stays as it is).
struct MapVisitor {
    std::function<void(const Destination&)> single;
    std::function<void(int first, int last)> run;
};

// "<source> <destination>" pairs.
void visitCharSection(SectionReader& reader, const MapVisitor& visitor) {
    while (const auto source = reader.next()) {
        const auto destination = reader.next();
        if (source->kind != 'c' || !destination || destination->kind != 'c')
            return;
        if (const auto codePoint = reader.valueAt(destination->position))
            visitor.single({destination->position, *codePoint});
    }
}

// "<low> <high> [<destination> ...]", or "<low> <high> <first>" for a run of consecutive destinations,
// which names a single glyph only where low and high are one code.
void visitRangeSection(SectionReader& reader, const MapVisitor& visitor) {
    while (const auto low = reader.next()) {
        const auto high = reader.next();
        const auto destination = reader.next();
        if (low->kind != 'c' || !high || high->kind != 'c' || !destination)
            return;
        if (destination->kind == 'c') {
            const auto lowCode = reader.valueAt(low->position);
            const auto highCode = reader.valueAt(high->position);
            const auto first = reader.valueAt(destination->position);
            if (!lowCode || !highCode || !first)
                return;
            if (*lowCode == *highCode)
                visitor.single({destination->position, *first});
            else if (*highCode > *lowCode)
                visitor.run(*first, std::min(*first + (*highCode - *lowCode), 0xFFFF));
            continue;
        }
        if (destination->kind != '[')
            return;
        for (auto each = reader.next(); each && each->kind == 'c'; each = reader.next())
            if (const auto codePoint = reader.valueAt(each->position))
                visitor.single({each->position, *codePoint});
    }
}

// Every bfchar and bfrange section of the map from `cmap` to `cmapEnd` (one font's map).
void visitMap(const QByteArray& pdf, qsizetype cmap, qsizetype cmapEnd, const MapVisitor& visitor) {
    for (const bool range : {false, true}) {
        const QByteArray opening = range ? "beginbfrange" : "beginbfchar";
        const QByteArray closing = range ? "endbfrange" : "endbfchar";
        for (qsizetype section = pdf.indexOf(opening, cmap); section >= 0 && section < cmapEnd;
             section = pdf.indexOf(opening, section + 1)) {
            const qsizetype sectionEnd = pdf.indexOf(closing, section);
            if (sectionEnd < 0 || sectionEnd > cmapEnd)
                break;
            SectionReader reader(pdf, section + opening.size(), sectionEnd);
            if (range)
                visitRangeSection(reader, visitor);
            else
                visitCharSection(reader, visitor);
        }
    }
}

// The character drawn that a code point of one font's map stands for. A code point that was drawn is
// what it says. One that was not stands for a look-alike ideograph that was drawn and that no other
// glyph of the font is named by (an ideograph with a glyph of its own is named by that glyph), the
// nearest relation first; nothing when there is none.
std::optional<char16_t> drawnLookAlike(char16_t named, const CodePoints& drawn,
                                       const CodePoints& namedInMap) {
    if (drawn.contains(named))
        return std::nullopt;
    const std::span<const LookAlikeIdeograph> table = lookAlikeIdeographs();
    const auto [first, last] = std::equal_range(
        table.begin(), table.end(), LookAlikeIdeograph{named, 0},
        [](const LookAlikeIdeograph& a, const LookAlikeIdeograph& b) { return a.lookAlike < b.lookAlike; });
    for (auto each = first; each != last; ++each)
        if (drawn.contains(each->ideograph) && !namedInMap.contains(each->ideograph))
            return each->ideograph;
    return std::nullopt;
}

void writeCodePoint(QByteArray& pdf, qsizetype position, char16_t codePoint) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (int digit = 0; digit < 4; ++digit)
        pdf[position + 1 + digit] = Hex[(codePoint >> (12 - 4 * digit)) & 0xF];
}

} // namespace

QByteArray withDrawnCharactersInTextLayer(QByteArray pdf, const QString& drawnText) {
    const CodePoints drawn = codePointsOf(drawnText);
    for (qsizetype cmap = pdf.indexOf("begincmap"); cmap >= 0; cmap = pdf.indexOf("begincmap", cmap + 1)) {
        const qsizetype cmapEnd = pdf.indexOf("endcmap", cmap);
        if (cmapEnd < 0)
            break;
        CodePoints namedInMap;
        visitMap(pdf, cmap, cmapEnd,
                 {[&](const Destination& each) { namedInMap.insert(each.codePoint); },
                  [&](int first, int last) {
                      for (int each = first; each <= last; ++each)
                          namedInMap.insert(static_cast<char16_t>(each));
                  }});
        std::vector<Destination> rewrites;
        visitMap(pdf, cmap, cmapEnd,
                 {[&](const Destination& each) {
                      if (const auto ideograph = drawnLookAlike(each.codePoint, drawn, namedInMap)) {
                          rewrites.push_back({each.position, *ideograph});
                          namedInMap.insert(*ideograph); // one glyph for it, never two
                      }
                  },
                  [](int, int) {}});
        for (const Destination& rewrite : rewrites)
            writeCodePoint(pdf, rewrite.position, rewrite.codePoint);
    }
    return pdf;
}

} // namespace tavrin
