#include "gbk_text.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace tavrin {

namespace {

// A GBK lead byte starts a two-byte character; everything below 0x81 is one byte.
bool isLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

// The bytes of the character at `position`: a lead byte at the very end stands alone.
std::size_t characterLength(std::string_view text, std::size_t position) {
    return isLeadByte(static_cast<unsigned char>(text[position])) && position + 1 < text.size() ? 2 : 1;
}

constexpr std::string_view FullWidthBlank = "\xA1\xA1";

bool isNameBlank(std::string_view character) {
    return character == " " || character == FullWidthBlank;
}

} // namespace

std::string fromQString(const QString& text) {
    QStringEncoder encoder("GBK", QStringConverter::Flag::Default);
    const QByteArray bytes = encoder.encode(text);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool encodesAsGbk(const QString& text) {
    // The encoder puts a substitute in silently; what does not come back was not held.
    return toQString(fromQString(text)) == text;
}

QString toQString(std::string_view gbkBytes) {
    QStringDecoder decoder("GBK", QStringConverter::Flag::Default);
    return decoder.decode(QByteArrayView(gbkBytes.data(), static_cast<qsizetype>(gbkBytes.size())));
}

std::string gbk(std::string_view utf8) {
    return fromQString(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string utf8FromGbk(std::string_view gbkBytes) { return toQString(gbkBytes).toStdString(); }

std::size_t wholeCharacterPrefix(std::string_view text, std::size_t width) {
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t length = characterLength(text, position);
        if (position + length > width)
            break;
        position += length;
    }
    return position;
}

std::string cutToWidth(std::string_view text, std::size_t width) {
    return std::string(text.substr(0, wholeCharacterPrefix(text, width)));
}

std::string fitToWidth(std::string_view text, std::size_t width) {
    std::string result = cutToWidth(text, width);
    result.resize(width, ' ');
    return result;
}

std::string_view trimRight(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

std::string_view trimLeft(std::string_view text) {
    const auto begin = text.find_first_not_of(' ');
    return begin == std::string_view::npos ? std::string_view{} : text.substr(begin);
}

std::string_view trim(std::string_view text) { return trimLeft(trimRight(text)); }

std::string_view trimNameBlanks(std::string_view text) {
    // Read from the start: A1 A1 at the end may be the second byte of one character and a lone first byte.
    std::size_t begin = text.size();
    std::size_t end = 0;
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t length = characterLength(text, position);
        if (!isNameBlank(text.substr(position, length))) {
            begin = std::min(begin, position);
            end = position + length;
        }
        position += length;
    }
    return begin < end ? text.substr(begin, end - begin) : std::string_view{};
}

std::string storedName(std::string_view typed, std::size_t width) {
    const std::string cut = cutToWidth(trimNameBlanks(typed), width);
    return std::string(trimNameBlanks(cut));
}

bool textEqual(std::string_view a, std::string_view b) { return trimRight(a) == trimRight(b); }

int textCompare(std::string_view a, std::string_view b) {
    const std::string_view left = trimRight(a);
    const std::string_view right = trimRight(b);
    const std::size_t common = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto l = static_cast<unsigned char>(left[i]);
        const auto r = static_cast<unsigned char>(right[i]);
        if (l != r)
            return l < r ? -1 : 1;
    }
    if (left.size() == right.size())
        return 0;
    return left.size() < right.size() ? -1 : 1;
}

bool isBlank(std::string_view text) { return trimRight(text).empty(); }

std::string asciiUpper(std::string_view text) {
    std::string result(text);
    for (std::size_t i = 0; i < result.size(); ++i) {
        // The second byte of a two-byte character may fall in the ASCII letter range (玥 is AB 68): it is
        // part of the character and stays as it is.
        if (isLeadByte(static_cast<unsigned char>(result[i]))) {
            ++i;
            continue;
        }
        char& c = result[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

} // namespace tavrin
