#pragma once

#include "dbf_format.h"

#include <string>
#include <string_view>

// A value in the bytes of a field that is not a memo, read and written the one way every table operation
// takes it.
namespace tavrin::dbf {

// The number a field holds: the binary integer, currency and double fields of Visual FoxPro by their bytes,
// every other field by the digits it holds (blanks and garbage read 0).
double readNumber(const Column& column, std::string_view bytes);
// The byte of a logical field for a text: T for a text that starts with T or Y, F for one that starts with F
// or N (either case), blank for a blank text, "?" for anything else.
char logicalByte(std::string_view text);
// Whether fieldBytes() takes a value as text: cut at a whole character and filled with blanks.
bool isTextField(const Column& column);
// The bytes a text value takes in the field: text cut and filled to the width, a number parsed and written
// right-aligned (blank stays blank), a logical value as T, F or blank.
std::string fieldBytes(const Column& column, std::string_view value);

} // namespace tavrin::dbf
