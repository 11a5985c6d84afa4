#pragma once

#include "dbf_format.h"
#include "field_values.h"
#include "memo_file.h"
#include "native_file.h"
#include "table.h"
#include "table_writer.h"
#include "tag_orders.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavrin {

// An open table: its locked file, its records held in memory as they stand in the file, the memo texts and
// the orders of its index tags. The work on it is one job a file: opening, reading and closing (table.cpp),
// loading a file (table_loading.cpp), field writes (table_writing.cpp), appends (table_appending.cpp), pack
// and empty (table_packing.cpp), copies (table_copying.cpp), sorted copies (table_sorting.cpp), search in a
// tag's order (table_seeking.cpp) and the new tables of a multi-table commit (table_staging.cpp).
struct Table::Impl {
    QString path;
    native::File file;
    dbf::Layout layout;
    std::vector<FieldDef> fields;   // the listed fields (hidden system fields left out)
    std::vector<int> columnOfField; // listed field -> layout column
    std::unordered_map<std::string, int> fieldByUpperName;
    int count = 0;
    std::string records;
    std::string blankRecord;
    std::vector<std::string> memoTexts; // count * layout.memoColumns
    MemoFile memo;
    TagOrders index;      // reads `records` and `count` above, so an Impl stays where it was made
    bool stamped = false; // the header's date of last update was written in this session
    bool staged = false;  // a new table of a multi-table commit: its index file is written when it is flushed
    native::File stagedIndex; // that index file, from its writing until it is flushed

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // How a failure's text names a file.
    static std::string displayPath(const QString& path);
    // A field or tag the table lacks, or a value its field cannot take, is a mistake of the calling code.
    [[noreturn]] static void programmingError(const std::string& detail);
    // Field and tag names compare ignoring ASCII letter case. They are UTF-8 here, so ASCII letters never
    // stand inside a multi-byte character.
    static std::string upperName(std::string_view utf8);

    static std::unique_ptr<Impl> load(const QString& path, native::File file, std::vector<IndexTag> tags,
                                      bool staged = false);

    // ---- reading ----------------------------------------------------------------------------------------

    const dbf::Column& column(int fieldIndex) const {
        if (fieldIndex < 0 || fieldIndex >= static_cast<int>(fields.size()))
            programmingError("field position " + std::to_string(fieldIndex) + " out of range in " +
                             displayPath(path));
        return layout.columns[static_cast<std::size_t>(columnOfField[static_cast<std::size_t>(fieldIndex)])];
    }
    int requireField(std::string_view name) const {
        const int index = findField(name);
        if (index < 0)
            programmingError("no field " + std::string(name) + " in " + displayPath(path));
        return index;
    }
    int findField(std::string_view name) const {
        const auto found = fieldByUpperName.find(upperName(name));
        return found == fieldByUpperName.end() ? -1 : found->second;
    }
    bool exists(int number) const { return number >= 1 && number <= count; }
    std::size_t recordStart(int number) const {
        return static_cast<std::size_t>(number - 1) * static_cast<std::size_t>(layout.recordLength);
    }
    std::string_view rawField(int number, const dbf::Column& column) const {
        return std::string_view(records).substr(recordStart(number) + static_cast<std::size_t>(column.offset),
                                                static_cast<std::size_t>(column.width));
    }
    std::string& memoText(int number, const dbf::Column& column) {
        return memoTexts[static_cast<std::size_t>(number - 1) * static_cast<std::size_t>(layout.memoColumns) +
                         static_cast<std::size_t>(column.memoSlot)];
    }
    const std::string& memoText(int number, const dbf::Column& column) const {
        return const_cast<Impl*>(this)->memoText(number, column);
    }
    std::string text(int number, int fieldIndex) const {
        const dbf::Column& c = column(fieldIndex);
        if (c.fieldType == FieldType::Memo)
            return exists(number) ? memoText(number, c) : std::string();
        if (!exists(number))
            return std::string(static_cast<std::size_t>(c.width), ' ');
        return std::string(rawField(number, c));
    }
    double number(int number, int fieldIndex) const {
        const dbf::Column& c = column(fieldIndex);
        if (!exists(number))
            return 0;
        if (c.fieldType == FieldType::Memo)
            return dbf::parseNumber(memoText(number, c));
        if (c.fieldType == FieldType::Logical)
            return rawField(number, c).front() == 'T' ? 1 : 0;
        return dbf::readNumber(c, rawField(number, c));
    }
    // Record numbers 1 ... count, and field positions 0 ... the last.
    std::vector<int> storedOrder() const;
    std::vector<int> allFields() const;
    int requireTag(std::string_view name) const;

    void writeIndexFile();

    // ---- writing (table_writing.cpp) --------------------------------------------------------------------

    void writeAt(std::int64_t offset, std::string_view bytes);
    void stampOnce();
    void writeRecord(int number);
    void putField(int number, int fieldIndex, const dbf::Column& c, std::string_view bytes);
    void setText(int number, int fieldIndex, std::string_view value);
    void setNumber(int number, int fieldIndex, double value);
    void setDeleted(int number, bool deleted);

    // Appends records (already in `records` and `memoTexts` past `count`): the records and the end mark in
    // one write, then the count in the header. A crash between the two leaves the table as it was.
    // (table_appending.cpp)
    void commitAppended(int added);
    // Pack and empty: the same header (the file keeps its variant and memo file) with other records, put in
    // place by a rename while the lock is held on the new file. A staged table is no table of the folder
    // yet: its new file is written over where it stands, and the commit flushes and renames it.
    // (table_packing.cpp)
    void replaceRecords(std::string newRecords, std::vector<std::string> newMemoTexts, int newCount);
    // The listed fields and records as the contents of a new table. (table_copying.cpp)
    NewTable copyOf(const std::vector<int>& fieldIndexes, const std::vector<int>& numbers) const;
};

} // namespace tavrin
