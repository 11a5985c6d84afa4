#pragma once

#include <QString>

#include <string>
#include <string_view>

// Text in tables is GBK bytes held in std::string; widths, positions and cuts count bytes. Literal texts are
// written in UTF-8 in the source and turned into GBK once with gbk(). Screens convert at their edge with
// toQString()/fromQString().
namespace tavrin {

// UTF-8 literal -> GBK bytes. A character that GBK cannot hold becomes '?'.
std::string gbk(std::string_view utf8);
// GBK bytes -> UTF-8 (for logs, messages built in core code, field names).
std::string utf8FromGbk(std::string_view gbkBytes);

QString toQString(std::string_view gbkBytes);
std::string fromQString(const QString& text);
// False when `text` holds a character that GBK cannot hold (fromQString() would make it '?'): a rare
// character of a name, an emoji.
bool encodesAsGbk(const QString& text);

// Length in bytes of the longest prefix of `text` that is at most `width` bytes and does not end in the
// middle of a two-byte character.
std::size_t wholeCharacterPrefix(std::string_view text, std::size_t width);
// The prefix of wholeCharacterPrefix(), without filling.
std::string cutToWidth(std::string_view text, std::size_t width);
// Exactly `width` bytes: cut at a whole character, then filled with blanks on the right.
std::string fitToWidth(std::string_view text, std::size_t width);

std::string_view trimRight(std::string_view text);
std::string_view trimLeft(std::string_view text);
std::string_view trim(std::string_view text);

// A name typed into a box may bring blanks at its ends that cannot be seen: ASCII blanks and the
// full-width blank (U+3000, A1 A1 in GBK) that a Chinese input method types in full-width mode. Both are
// dropped at both ends, at whole characters.
std::string_view trimNameBlanks(std::string_view text);
// A typed name as a text field of `width` bytes keeps it: trimNameBlanks(), cut at a whole character, and
// a blank that the cut leaves at the end dropped too, so that the messages can show what is stored.
std::string storedName(std::string_view typed, std::size_t width);

// Equal when they agree over their whole length once trailing blanks are dropped.
bool textEqual(std::string_view a, std::string_view b);
// Ordering by GBK byte value (unsigned), trailing blanks ignored; <0, 0, >0.
int textCompare(std::string_view a, std::string_view b);
// Blank: empty or only blanks.
bool isBlank(std::string_view text);

// ASCII letters upper-cased, other bytes kept ("k01" -> "K01").
std::string asciiUpper(std::string_view text);

} // namespace tavrin
