#include "pdf_text_layer.h"

#include <QString>

#include <cctype>
#include <optional>

namespace tavrin {

namespace {

// The ordinary character a radical stands for; nothing for any other code point.
std::optional<char16_t> ordinaryCharacter(char16_t codePoint) {
    if (codePoint < 0x2E80 || codePoint > 0x2FDF)
        return std::nullopt;
    const QString ordinary = QString(QChar(codePoint)).normalized(QString::NormalizationForm_KC);
    if (ordinary.size() != 1 || ordinary.front().unicode() == codePoint)
        return std::nullopt;
    return ordinary.front().unicode();
}

// Walks the codes "<XXXX>" and the brackets of one bfchar or bfrange section.
class SectionReader {
  public:
    SectionReader(QByteArray& text, qsizetype begin, qsizetype end) : text_(text), at_(begin), end_(end) {}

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

    // A destination code: a radical becomes the character it stands for, in the same four digits.
    void rewrite(qsizetype position) {
        const std::optional<char16_t> value = valueAt(position);
        const std::optional<char16_t> ordinary = value ? ordinaryCharacter(*value) : std::nullopt;
        if (!ordinary)
            return;
        static constexpr char Hex[] = "0123456789ABCDEF";
        for (int digit = 0; digit < 4; ++digit)
            text_[position + 1 + digit] = Hex[(*ordinary >> (12 - 4 * digit)) & 0xF];
    }

  private:
    QByteArray& text_;
    qsizetype at_;
    qsizetype end_;
};

// "<source> <destination>" pairs.
void rewriteCharSection(SectionReader& reader) {
    while (const auto source = reader.next()) {
        const auto destination = reader.next();
        if (source->kind != 'c' || !destination || destination->kind != 'c')
            return;
        reader.rewrite(destination->position);
    }
}

// "<low> <high> [<destination> ...]", or "<low> <high> <first>" for a run of consecutive destinations,
// which may change only where it maps a single code.
void rewriteRangeSection(SectionReader& reader) {
    while (const auto low = reader.next()) {
        const auto high = reader.next();
        const auto destination = reader.next();
        if (low->kind != 'c' || !high || high->kind != 'c' || !destination)
            return;
        if (destination->kind == 'c') {
            if (reader.valueAt(low->position) == reader.valueAt(high->position))
                reader.rewrite(destination->position);
            continue;
        }
        if (destination->kind != '[')
            return;
        for (auto each = reader.next(); each && each->kind == 'c'; each = reader.next())
            reader.rewrite(each->position);
    }
}

} // namespace

QByteArray withOrdinaryCharactersInTextLayer(QByteArray pdf) {
    for (qsizetype cmap = pdf.indexOf("begincmap"); cmap >= 0; cmap = pdf.indexOf("begincmap", cmap + 1)) {
        const qsizetype cmapEnd = pdf.indexOf("endcmap", cmap);
        if (cmapEnd < 0)
            break;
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
                    rewriteRangeSection(reader);
                else
                    rewriteCharSection(reader);
            }
        }
    }
    return pdf;
}

} // namespace tavrin
