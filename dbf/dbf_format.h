#pragma once

#include "table_schema.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The layout of a DBF file: the 32-byte header, the field descriptors, the record area. Reads every variant
// an installation may hold (dBase III/IV, FoxPro 2.x, Visual FoxPro) and writes one: dBase III (0x03) without
// memo, FoxPro 2.x (0xF5) with an ".fpt" memo, both with the GBK code-page mark.
namespace tavrin::dbf {

inline constexpr char headerTerminator = 0x0D;
inline constexpr char fileEnd = 0x1A;
inline constexpr char deletedMark = '*';
inline constexpr char liveMark = ' ';
inline constexpr unsigned char gbkCodePageMark = 0x7A; // Windows code page 936
inline constexpr int visualFoxProBacklinkSize = 263;

// One field as the file describes it.
struct Column {
    std::string name; // UTF-8
    char type = 'C';  // the type byte as stored
    FieldType fieldType = FieldType::Character;
    int offset = 0; // in the record, after the deletion mark
    int width = 0;
    int decimals = 0;
    bool hidden = false;     // a Visual FoxPro system field (_NullFlags): kept in the record, not listed
    bool binaryMemo = false; // a memo pointer held as a 4-byte little-endian number (Visual FoxPro)
    int memoSlot = -1;       // index among the table's memo fields, -1 when not a memo
};

enum class MemoKind { None, Fpt, Dbt };

struct Layout {
    std::string header; // the header bytes exactly as stored (headerLength bytes)
    unsigned char version = 0x03;
    int headerLength = 0;
    int recordLength = 0;
    std::uint32_t recordCount = 0; // as the header counts them
    // The whole records the file holds: the counted ones and any whole record after them that starts with a
    // deletion mark (a crash between writing records and their count, or a count damaged lower).
    std::uint32_t wholeRecords = 0;
    std::vector<Column> columns;
    int memoColumns = 0;
    MemoKind memoKind = MemoKind::None;
    bool dbaseFourMemo = false; // ".dbt" of dBase IV: blocks carry a header with their length
};

// Parses the header of a table file whose whole content is `file`; throws Failure(DamagedFile) naming the
// defect when it is not a table or when the record area does not fit in the file.
Layout parseLayout(std::string_view file);

// The header of a new table in the written variant, with `recordCount` records. Field names are stored with
// ASCII letters in upper case, memo fields as 10-digit block numbers. Throws Failure(Other) for a field the
// format cannot hold (name not 1-10 GBK bytes, bad width).
Layout buildLayout(const std::vector<FieldDef>& fields, std::uint32_t recordCount);

// Sets the record count and the date of last update (today) in a header.
void setRecordCount(std::string& header, std::uint32_t count);
void stampToday(std::string& header);

// The bytes a field holds when it is blank (blanks for text-like fields, zeros for binary ones).
char blankByte(const Column& column);

// A number read from a field: blanks, garbage and overflow marks read as 0.
double parseNumber(std::string_view bytes);
// A number right-aligned in `width` with `decimals` fraction digits; Failure(Other) when it does not fit.
std::string formatNumber(double value, int width, int decimals);

// A memo block number as stored in a record, and back. Blank and 0 mean no memo; `valid` false for garbage.
std::uint32_t parseMemoPointer(const Column& column, std::string_view bytes, bool& valid);
std::string formatMemoPointer(const Column& column, std::uint32_t block);

} // namespace tavrin::dbf
