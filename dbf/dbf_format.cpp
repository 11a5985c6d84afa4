/*
 * Translates between the raw bytes of a table file and the structures that describe it: header and
 * field descriptors, number texts and memo block pointers. Reading goes through parseLayout, which
 * checks sizes before it relies on them and throws on a defect. Building goes through buildLayout,
 * which assembles a header and hands it to parseLayout, so that both paths share one computation
 * of offsets and memo slots. The smaller functions work on the bytes of a header or of one field
 * and keep no state between calls.
 */
#include "dbf_format.h"

#include "failure.h"
#include "gbk_text.h"

#include <QDate>

#include <algorithm>

#include <charconv>
#include <cmath>
#include <cstring>

namespace tavrin::dbf {

namespace {

[[noreturn]] void damaged(const std::string& defect) {
    throw Failure(FailureKind::DamagedFile, defect);
}

// char may be signed, so without the cast a byte such as 0xF5 would turn negative and spoil the
// shifts that combine bytes.
unsigned byteAt(std::string_view bytes, std::size_t position) {
    return static_cast<unsigned char>(bytes[position]);
}

std::uint32_t littleEndian32(std::string_view bytes, std::size_t position) {
    return byteAt(bytes, position) | (byteAt(bytes, position + 1) << 8) |
           (byteAt(bytes, position + 2) << 16) |
           (static_cast<std::uint32_t>(byteAt(bytes, position + 3)) << 24);
}

int littleEndian16(std::string_view bytes, std::size_t position) {
    return static_cast<int>(byteAt(bytes, position) | (byteAt(bytes, position + 1) << 8));
}

void putLittleEndian(std::string& bytes, std::size_t position, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[position + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

bool isVisualFoxPro(unsigned version) {
    return version == 0x30 || version == 0x31 || version == 0x32;
}

// Version bytes of the dBase family and FoxPro; anything else is not a table file.
bool isKnownVersion(unsigned version) {
    switch (version) {
    case 0x03:
    case 0x04:
    case 0x05:
    case 0x30:
    case 0x31:
    case 0x32:
    case 0x43:
    case 0x63:
    case 0x83:
    case 0x8B:
    case 0x8E:
    case 0xB3:
    case 0xCB:
    case 0xE5:
    case 0xF5:
    case 0xFB:
        return true;
    default:
        return false;
    }
}

FieldType fieldTypeOf(char type) {
    switch (type) {
    case 'N':
        return FieldType::Numeric;
    case 'F':
        return FieldType::Float;
    case 'L':
        return FieldType::Logical;
    case 'D':
        return FieldType::Date;
    case 'M':
        return FieldType::Memo;
    default:
        return FieldType::Character; // C, and every type this program does not know, reads as text
    }
}

MemoKind memoKindOf(unsigned version) {
    switch (version) {
    case 0x83:
    case 0x8B:
    case 0x8E:
    case 0xCB:
    case 0x03:
    case 0x04:
    case 0x05:
        return MemoKind::Dbt;
    default:
        return MemoKind::Fpt;
    }
}

} // namespace

Layout parseLayout(std::string_view file) {
    if (file.size() < 32)
        damaged("the file is shorter than a table header");
    Layout layout;
    layout.version = static_cast<unsigned char>(file[0]);
    if (!isKnownVersion(layout.version))
        damaged("the file is not a table (unknown version byte)");
    layout.recordCount = littleEndian32(file, 4);
    layout.headerLength = littleEndian16(file, 8);
    layout.recordLength = littleEndian16(file, 10);
    if (layout.headerLength < 33)
        damaged("the header length is too small");
    if (static_cast<std::size_t>(layout.headerLength) > file.size())
        damaged("the header length is beyond the end of the file");
    const std::string_view header = file.substr(0, static_cast<std::size_t>(layout.headerLength));

    // Byte 0 of a record is its live or deleted mark, so the first field begins at 1.
    int offset = 1;
    std::size_t position = 32;
    // The end of the header also ends the list, so a missing terminator is accepted when the
    // descriptors fill the header exactly.
    while (position < header.size() && header[position] != headerTerminator) {
        if (position + 32 > header.size())
            damaged("a field descriptor runs past the header");
        const std::string_view descriptor = header.substr(position, 32);
        const std::string_view nameBytes =
            descriptor.substr(0, std::min<std::size_t>(descriptor.find('\0'), 11));
        Column column;
        column.name = utf8FromGbk(trimRight(nameBytes));
        column.type = descriptor[11];
        column.fieldType = fieldTypeOf(column.type);
        column.offset = offset;
        column.width = static_cast<int>(byteAt(descriptor, 16));
        column.decimals = static_cast<int>(byteAt(descriptor, 17));
        const unsigned flags = isVisualFoxPro(layout.version) ? byteAt(descriptor, 18) : 0;
        column.hidden = (flags & 0x01) != 0;
        if (column.name.empty())
            damaged("a field has no name");
        if (column.width == 0)
            damaged("a field has no width");
        if (column.fieldType == FieldType::Memo) {
            // Four bytes hold the block number as a binary integer; other widths hold it as
            // decimal digits. Slots number the memo columns in field order.
            column.binaryMemo = column.width == 4;
            column.memoSlot = layout.memoColumns++;
        }
        offset += column.width;
        if (offset > layout.recordLength)
            damaged("the fields overlap the end of the record");
        layout.columns.push_back(std::move(column));
        position += 32;
    }
    if (layout.columns.empty())
        damaged("the table has no fields");
    // The loop catches widths that run over; this catches a gap. Fields of 8 and 10 bytes need a
    // record length of 19, the mark included.
    if (offset != layout.recordLength)
        damaged("the field widths do not add up to the record length");
    // Computed in 64 bits, because a count near four billion times the record length would wrap in
    // 32 and slip past the size check.
    const std::uint64_t needed = static_cast<std::uint64_t>(layout.headerLength) +
                                 static_cast<std::uint64_t>(layout.recordCount) * layout.recordLength;
    if (needed > file.size())
        damaged("the record count goes beyond the end of the file");
    layout.wholeRecords = layout.recordCount;
    const auto recordLength = static_cast<std::size_t>(layout.recordLength);
    // Counts whole records that lie behind the header's count: a count of 10 with two more marked
    // records gives wholeRecords 12, while recordCount stays 10. A cut-off record or another first
    // byte ends the scan.
    for (std::size_t at = static_cast<std::size_t>(needed);
         at + recordLength <= file.size() && (file[at] == liveMark || file[at] == deletedMark);
         at += recordLength)
        ++layout.wholeRecords;
    if (layout.memoColumns > 0) {
        layout.memoKind = memoKindOf(layout.version);
        layout.dbaseFourMemo = layout.version == 0x8B || layout.version == 0x8E || layout.version == 0xCB;
    }
    layout.header.assign(header);
    return layout;
}

Layout buildLayout(const std::vector<FieldDef>& fields, std::uint32_t recordCount) {
    bool withMemo = false;
    std::string descriptors;
    int recordLength = 1;
    for (const FieldDef& field : fields) {
        const std::string name = asciiUpper(gbk(field.name));
        // Ten bytes leave room for a closing NUL in the 11-byte name. Five Chinese characters at
        // two bytes each, as in 第四十九节, just fit.
        if (name.empty() || name.size() > 10 || name.find('\0') != std::string::npos)
            throw Failure(FailureKind::Other, "field name does not fit a table file: " + field.name);
        int width = field.width;
        int decimals = 0;
        switch (field.type) {
        case FieldType::Character:
            if (width < 1 || width > 254)
                throw Failure(FailureKind::Other, "text field width out of range: " + field.name);
            break;
        case FieldType::Numeric:
        case FieldType::Float:
            decimals = field.decimals;
            // A field with decimals needs a digit and the point ahead of them: width 5 takes 3
            // decimals, as in 1.234, and refuses 4.
            if (width < 1 || width > 20 || decimals < 0 || (decimals > 0 && decimals > width - 2))
                throw Failure(FailureKind::Other, "numeric field width out of range: " + field.name);
            break;
        case FieldType::Logical:
            width = 1;
            break;
        case FieldType::Date:
            width = 8;
            break;
        case FieldType::Memo:
            width = 10;
            withMemo = true;
            break;
        }
        std::string descriptor(32, '\0');
        std::memcpy(descriptor.data(), name.data(), name.size());
        descriptor[11] = static_cast<char>(field.type);
        putLittleEndian(descriptor, 12, static_cast<std::uint32_t>(recordLength), 4);
        descriptor[16] = static_cast<char>(width);
        descriptor[17] = static_cast<char>(decimals);
        descriptors += descriptor;
        recordLength += width;
    }
    if (fields.empty() || recordLength > 0xFFFF)
        throw Failure(FailureKind::Other, "a table needs between one field and a record of 65535 bytes");

    std::string header(32, '\0');
    header[0] = static_cast<char>(withMemo ? 0xF5 : 0x03);
    putLittleEndian(header, 8, static_cast<std::uint32_t>(32 + descriptors.size() + 1), 2);
    putLittleEndian(header, 10, static_cast<std::uint32_t>(recordLength), 2);
    header[29] = static_cast<char>(gbkCodePageMark);
    header += descriptors;
    header += headerTerminator;
    stampToday(header);

    // Parsed while the count is still zero, because no records follow the header here and a real
    // count would fail the check against the file size. The count is therefore set afterwards, in
    // the header bytes and the layout alike.
    Layout layout = parseLayout(header);
    setRecordCount(layout.header, recordCount);
    layout.recordCount = recordCount;
    return layout;
}

void setRecordCount(std::string& header, std::uint32_t count) {
    putLittleEndian(header, 4, count, 4);
}

void stampToday(std::string& header) {
    const QDate today = QDate::currentDate();
    header[1] = static_cast<char>(std::clamp(today.year() - 1900, 0, 255));
    header[2] = static_cast<char>(today.month());
    header[3] = static_cast<char>(today.day());
}

char blankByte(const Column& column) {
    if (column.hidden || column.binaryMemo)
        return '\0';
    // Switches on the stored letter, since fieldType has already merged unknown types into
    // Character. Binary values are blanked with zeros: filled with spaces, a four-byte integer
    // would read as 0x20202020.
    switch (column.type) {
    case 'I':
    case 'Y':
    case 'T':
    case '0':
        return '\0';
    case 'B':
        return column.width == 8 ? '\0' : ' ';
    default:
        return ' ';
    }
}

double parseNumber(std::string_view bytes) {
    std::size_t begin = 0;
    // from_chars accepts neither leading blanks nor a plus sign, so these are skipped first. It
    // stops at the first byte that does not fit, so "  12.50 " gives 12.5; blank or unreadable
    // text gives 0.
    while (begin < bytes.size() && (bytes[begin] == ' ' || bytes[begin] == '\0' || bytes[begin] == '+'))
        ++begin;
    double value = 0;
    const std::from_chars_result parsed =
        std::from_chars(bytes.data() + begin, bytes.data() + bytes.size(), value);
    if (parsed.ec != std::errc() || !std::isfinite(value))
        return 0;
    return value;
}

// Works on a scaled integer so that rounding is done once, before any digits are written: 1.5 with
// width 6 and 2 decimals becomes 150, then "1.50", then gets two leading blanks.
std::string formatNumber(double value, int width, int decimals) {
    const double scaled = std::round(value * std::pow(10.0, decimals));
    // The bound stays below the long long limit of about 9.22e18, beyond which the cast would be
    // undefined.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.0e18)
        throw Failure(FailureKind::Other, "number too large for its field");
    const long long whole = static_cast<long long>(scaled);
    std::string digits = std::to_string(whole < 0 ? -whole : whole);
    if (decimals > 0) {
        const auto fraction = static_cast<std::size_t>(decimals);
        // Leading zeros leave a digit before the point: 0.05 with 2 decimals is 5, then 005, then
        // 0.05.
        if (digits.size() <= fraction)
            digits.insert(0, fraction + 1 - digits.size(), '0');
        digits.insert(digits.size() - fraction, 1, '.');
    }
    // The sign comes from the rounded number, so -0.001 with 2 decimals is written 0.00 without a
    // minus.
    if (whole < 0)
        digits.insert(0, 1, '-');
    if (digits.size() > static_cast<std::size_t>(width))
        throw Failure(FailureKind::Other,
                      "number " + digits + " does not fit a field of width " + std::to_string(width));
    return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

std::uint32_t parseMemoPointer(const Column& column, std::string_view bytes, bool& valid) {
    valid = true;
    if (column.binaryMemo)
        return littleEndian32(bytes, 0);
    std::uint64_t block = 0;
    // Blanks and NULs are skipped wherever they stand, so an empty field gives block 0 with valid
    // left true.
    for (char c : bytes) {
        if (c == ' ' || c == '\0')
            continue;
        // The limit is tested before multiplying, so block cannot overflow however long the field
        // is. It lets 429496729 through, and a following 9 makes 4294967299, which the check after
        // the loop refuses.
        if (c < '0' || c > '9' || block > 0xFFFFFFFFull / 10) {
            valid = false;
            return 0;
        }
        block = block * 10 + static_cast<unsigned>(c - '0');
    }
    if (block > 0xFFFFFFFFull) {
        valid = false;
        return 0;
    }
    return static_cast<std::uint32_t>(block);
}

std::string formatMemoPointer(const Column& column, std::uint32_t block) {
    if (column.binaryMemo) {
        std::string bytes(4, '\0');
        putLittleEndian(bytes, 0, block, 4);
        return bytes;
    }
    // Block 0 stands for no memo and is written blank, which parseMemoPointer reads back as 0.
    if (block == 0)
        return std::string(static_cast<std::size_t>(column.width), ' ');
    const std::string digits = std::to_string(block);
    if (digits.size() > static_cast<std::size_t>(column.width))
        throw Failure(FailureKind::Other, "memo block number too large for its field");
    return std::string(static_cast<std::size_t>(column.width) - digits.size(), ' ') + digits;
}

} // namespace tavrin::dbf
