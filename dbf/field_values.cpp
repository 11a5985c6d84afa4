/*
 * Converts between field bytes and values: reading chooses binary or digit decoding by the raw
 * type byte and the width, while writing branches on the parsed field type.
 */
#include "field_values.h"

#include "gbk_text.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace tavrin::dbf {

double readNumber(const Column& column, std::string_view bytes) {
    // Assembles the bytes from the highest down, so the result does not depend on the machine's
    // byte order. `bytes` must hold at least `size` bytes.
    auto littleEndian = [&](int size) {
        std::uint64_t value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
        return value;
    };
    if (column.type == 'I' && column.width == 4)
        return static_cast<double>(static_cast<std::int32_t>(littleEndian(4)));
    // The currency integer counts ten-thousandths: a stored 12345 reads as 1.2345.
    if (column.type == 'Y' && column.width == 8)
        return static_cast<double>(static_cast<std::int64_t>(littleEndian(8))) / 10000.0;
    if (column.type == 'B' && column.width == 8) {
        const std::uint64_t raw = littleEndian(8);
        double value;
        std::memcpy(&value, &raw, sizeof value);
        // NaN and infinity read as 0, as garbage in a digit field does.
        return std::isfinite(value) ? value : 0.0;
    }
    return parseNumber(bytes);
}

char logicalByte(std::string_view text) {
    const std::string_view value = trim(text);
    if (value.empty())
        return ' ';
    switch (value.front()) {
    case 'T':
    case 't':
    case 'Y':
    case 'y':
        return 'T';
    case 'F':
    case 'f':
    case 'N':
    case 'n':
        return 'F';
    default:
        return '?';
    }
}

bool isTextField(const Column& column) {
    return column.fieldType != FieldType::Numeric && column.fieldType != FieldType::Float &&
           column.fieldType != FieldType::Logical && column.fieldType != FieldType::Memo;
}

std::string fieldBytes(const Column& column, std::string_view value) {
    switch (column.fieldType) {
    case FieldType::Numeric:
    case FieldType::Float:
        // Blank is tested before parsing, because parseNumber() would turn it into 0 and the field
        // would no longer be blank.
        if (isBlank(value))
            return std::string(static_cast<std::size_t>(column.width), ' ');
        return formatNumber(parseNumber(value), column.width, column.decimals);
    case FieldType::Logical:
        return std::string(1, logicalByte(value));
    default:
        return fitToWidth(value, static_cast<std::size_t>(column.width));
    }
}

} // namespace tavrin::dbf
