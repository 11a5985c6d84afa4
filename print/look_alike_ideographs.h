#pragma once

#include <span>

namespace tavrin {

// A code point that a CJK font may draw with the glyph of a higher ideograph: a radical and the ideograph
// it looks like (⻢ and 马), or two variants of one ideograph (㬵 and 胶).
struct LookAlikeIdeograph {
    char16_t lookAlike;
    char16_t ideograph;
};

// Every such pair of Unicode's data within the Basic Multilingual Plane, ordered by look-alike and then
// ideograph. The table is made from Unicode's own files when the program is built.
std::span<const LookAlikeIdeograph> lookAlikeIdeographs();

} // namespace tavrin
