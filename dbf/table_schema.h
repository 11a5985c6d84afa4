#pragma once

#include <string>
#include <vector>

namespace tavrin {

// Field types of the table files. Any other type byte met in an old file reads as text.
enum class FieldType : char {
    Character = 'C',
    Numeric = 'N',
    Float = 'F',
    Logical = 'L',
    Date = 'D',
    Memo = 'M',
};

struct FieldDef {
    std::string name; // UTF-8 in the program; GBK bytes (at most 10) in the file
    FieldType type = FieldType::Character;
    int width = 1;    // bytes in the record (a memo field's block pointer width as stored)
    int decimals = 0; // numeric fraction digits
};

// An index tag orders the records ascending by the value of one field; equal keys keep stored order.
struct IndexTag {
    std::string name;  // the tag's name, UTF-8
    std::string field; // the field it orders by, UTF-8
};

struct TableSchema {
    std::vector<FieldDef> fields;
    std::vector<IndexTag> tags;
};

inline FieldDef textField(std::string name, int width) {
    return {std::move(name), FieldType::Character, width, 0};
}
inline FieldDef numberField(std::string name, int width, int decimals = 0) {
    return {std::move(name), FieldType::Numeric, width, decimals};
}
// A long-text field: the record holds a 10-digit block number of the memo file.
inline FieldDef memoField(std::string name) { return {std::move(name), FieldType::Memo, 10, 0}; }

} // namespace tavrin
