/*
 * Holds one DBF table in memory and writes changes through to its files. load() reads the record
 * bytes and memo texts into an Impl, and the Table and Record methods turn field names into
 * positions and forward to it. A single write changes the bytes in `records` and then rewrites
 * that record, an append adds bytes past `count` and hands them to commitAppended(), and pack and
 * empty go through replaceRecords(). These paths also keep the cached index orders and the stale
 * flag in step with the keys. A staged table puts off its index file until startFlushStaged(),
 * which has to come before finishFlushStaged().
 */
#include "table.h"

#include "atomic_file.h"
#include "dbf_format.h"
#include "failure.h"
#include "gbk_text.h"
#include "memo_file.h"
#include "native_file.h"
#include "table_index.h"
#include "table_paths.h"
#include "table_writer.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <optional>
#include <unordered_map>

namespace tavrin {

namespace {

std::string displayPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Field names are UTF-8 here, so ASCII letters never stand inside a multi-byte character.
std::string upperName(std::string_view utf8) {
    std::string result(utf8);
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

// For a caller's mistake, such as a field, tag or position the table does not have.
// FailureKind::Other keeps it apart from DamagedFile, which load() throws when the file itself is
// at fault.
[[noreturn]] void programmingError(const std::string& detail) {
    throw Failure(FailureKind::Other, detail);
}

// Decodes three binary column types and reads the rest as number text. The width is tested along
// with the type, so a column of an unexpected width goes to parseNumber() and the byte loop cannot
// run past the field.
double readBinaryNumber(const dbf::Column& column, std::string_view bytes) {
    auto littleEndian = [&](int size) {
        std::uint64_t value = 0;
        // Starts at the last byte, which is the highest: 2C 01 00 00 gives 0x012C, that is 300.
        // Without the cast to unsigned char a byte from 0x80 up could be sign-extended and spoil
        // the bits above it.
        for (int i = size - 1; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
        return value;
    };
    if (column.type == 'I' && column.width == 4)
        return static_cast<double>(static_cast<std::int32_t>(littleEndian(4)));
    // The stored integer counts ten-thousandths, so 12500 reads as 1.25. The cast to a signed type
    // comes before the division, or negative amounts would turn into huge positive ones.
    if (column.type == 'Y' && column.width == 8)
        return static_cast<double>(static_cast<std::int64_t>(littleEndian(8))) / 10000.0;
    if (column.type == 'B' && column.width == 8) {
        const std::uint64_t raw = littleEndian(8);
        double value;
        std::memcpy(&value, &raw, sizeof value);
        // An infinity or a NaN would spread through sum() and break the ordering that sortTo()
        // needs, so such bits read as 0.
        return std::isfinite(value) ? value : 0.0;
    }
    return dbf::parseNumber(bytes);
}

// Only the first character left after trimming decides: "yes" gives 'T', "no" gives 'F', "1" gives
// '?', and an empty or blank text gives a blank.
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

} // namespace

// Between calls `records` holds exactly count * recordLength bytes and `memoTexts` holds count *
// memoColumns texts, both in record order. Appends break this for a moment, until commitAppended()
// raises `count` or the additions are cut off again. Record numbers start at 1, field and tag
// positions at 0.
struct Table::Impl {
    QString path;
    native::File file;
    dbf::Layout layout;
    std::vector<FieldDef> fields;   // the listed fields (hidden system fields left out)
    std::vector<int> columnOfField; // listed field -> layout column
    // With two columns of one name the first wins, since emplace() leaves an existing entry alone;
    // the second can then be reached by position only.
    std::unordered_map<std::string, int> fieldByUpperName;
    std::vector<IndexTag> tags;
    // Runs parallel to `tags` and `orders`. It holds positions among the listed fields, not layout
    // columns, so a lookup goes through column().
    std::vector<int> tagField;
    mutable std::vector<std::optional<std::vector<int>>> orders; // per tag; built when first asked for
    // Includes the records marked deleted; pack() is what takes those out.
    int count = 0;
    std::string records;
    // The live mark followed by the blank bytes of each column, hidden ones too, so that it is
    // exactly one record long. Appends start from a copy of it.
    std::string blankRecord;
    std::vector<std::string> memoTexts; // count * layout.memoColumns
    MemoFile memo;
    bool stamped = false; // the header's date of last update was written in this session
    // Set when keys or records have changed since the index file was last written; the destructor
    // goes by it.
    bool indexStale = false;
    bool staged = false; // a new table of a multi-table commit: its index file is written when it is flushed
    native::File stagedIndex; // that index file, from its writing until it is flushed

    // ---- reading ----------------------------------------------------------------------------------------

    static std::unique_ptr<Impl> load(const QString& path, native::File file, std::vector<IndexTag> tags,
                                      bool staged = false);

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
    // With 20-byte records, record 3 starts at byte 40. For count + 1 it gives the end of the
    // committed records, which commitAppended() relies on.
    std::size_t recordStart(int number) const {
        return static_cast<std::size_t>(number - 1) * static_cast<std::size_t>(layout.recordLength);
    }
    // A view into `records`: it must not be kept across an append or a replacement, which may move
    // the bytes. Column offsets count from the record's first byte, the deletion mark.
    std::string_view rawField(int number, const dbf::Column& column) const {
        return std::string_view(records).substr(recordStart(number) + static_cast<std::size_t>(column.offset),
                                                static_cast<std::size_t>(column.width));
    }
    // The texts lie record by record: with 2 memo columns, slot 1 of record 3 is at (3 - 1) * 2 +
    // 1 = 5.
    std::string& memoText(int number, const dbf::Column& column) {
        return memoTexts[static_cast<std::size_t>(number - 1) * static_cast<std::size_t>(layout.memoColumns) +
                         static_cast<std::size_t>(column.memoSlot)];
    }
    const std::string& memoText(int number, const dbf::Column& column) const {
        return const_cast<Impl*>(this)->memoText(number, column);
    }
    // A record number outside the table is no error: it reads as blanks of the field's width, or
    // as an empty memo. Field text comes back with its padding, so callers that compare it must
    // trim it or compare at full width.
    std::string text(int number, int fieldIndex) const {
        const dbf::Column& c = column(fieldIndex);
        if (c.fieldType == FieldType::Memo)
            return exists(number) ? memoText(number, c) : std::string();
        if (!exists(number))
            return std::string(static_cast<std::size_t>(c.width), ' ');
        return std::string(rawField(number, c));
    }
    // Follows text() in reading a missing record as empty, here 0. A logical field counts as 1 for
    // the byte 'T' alone, so blank and '?' are both 0.
    double number(int number, int fieldIndex) const {
        const dbf::Column& c = column(fieldIndex);
        if (!exists(number))
            return 0;
        if (c.fieldType == FieldType::Memo)
            return dbf::parseNumber(memoText(number, c));
        if (c.fieldType == FieldType::Logical)
            return rawField(number, c).front() == 'T' ? 1 : 0;
        return readBinaryNumber(c, rawField(number, c));
    }

    // ---- index orders -----------------------------------------------------------------------------------

    int requireTag(std::string_view name) const {
        const std::string wanted = upperName(name);
        for (std::size_t i = 0; i < tags.size(); ++i)
            if (upperName(tags[i].name) == wanted)
                return static_cast<int>(i);
        programmingError("no index tag " + std::string(name) + " on " + displayPath(path));
    }
    // Describes where a tag's keys lie in the records. It is made anew at each use and not kept
    // across a change of `records`.
    table_index::KeyColumn keys(int tag) const {
        const dbf::Column& c = column(tagField[static_cast<std::size_t>(tag)]);
        return {records, layout.recordLength, c.offset, c.width};
    }
    // Sorts on first use and then returns the cached vector itself. A key change, an append or a
    // replacement alters or drops that vector, so a caller that may trigger one has to copy it
    // first, as locate() does.
    const std::vector<int>& order(int tag) const {
        auto& cached = orders[static_cast<std::size_t>(tag)];
        if (!cached)
            cached = table_index::orderByKey(keys(tag), count);
        return *cached;
    }
    std::vector<int> storedOrder() const {
        std::vector<int> numbers(static_cast<std::size_t>(count));
        std::iota(numbers.begin(), numbers.end(), 1);
        return numbers;
    }
    // A cached order follows a key change in place (remove, then insert at its new place) rather than being
    // sorted again: placement writes keys thousands of times between searches.
    template <typename Change> void changeKeyOf(int number, int fieldIndex, Change&& change) {
        // The binary search compares records by the key bytes they hold at that moment. That is
        // why the old place must be looked up before change() and the new one after it. With keys
        // A, C, E in records 1, 2, 3, giving record 1 the key D first takes it out, leaving 2, 3,
        // and then puts it back as 2, 1, 3.
        const auto place = [&](std::size_t tag) {
            const table_index::KeyColumn k = keys(static_cast<int>(tag));
            auto& order = *orders[tag];
            return std::lower_bound(order.begin(), order.end(), number,
                                    [&](int a, int b) { return k.before(a, b); });
        };
        for (std::size_t tag = 0; tag < tags.size(); ++tag) {
            if (tagField[tag] != fieldIndex)
                continue;
            // Set even when no order is cached, because the hash of the keys in the index file no
            // longer fits either way.
            indexStale = true;
            if (!orders[tag])
                continue;
            const auto at = place(tag);
            if (at != orders[tag]->end() && *at == number)
                orders[tag]->erase(at);
            else
                orders[tag].reset(); // the order was not what it should be: sort it again when asked
        }
        // Several tags may be built on one field, so the record is taken out of every cached order
        // before the bytes change. One left in would be out of place, and its binary search could
        // go wrong.
        change();
        for (std::size_t tag = 0; tag < tags.size(); ++tag)
            if (tagField[tag] == fieldIndex && orders[tag])
                orders[tag]->insert(place(tag), number);
    }
    // Needs the new records in `records` and `count` already raised, because it walks from `first`
    // to `count` and compares their keys.
    void recordsAppended(int first) {
        for (std::size_t tag = 0; tag < tags.size(); ++tag) {
            if (!orders[tag])
                continue;
            // The difference is one less than the number added: records 101 to 165 are 65 and give
            // 64, so the order is dropped, while 64 records give 63 and are inserted singly.
            if (count - first >= 64) { // many at once (append from a table): sort again when asked
                orders[tag].reset();
                continue;
            }
            const table_index::KeyColumn k = keys(static_cast<int>(tag));
            auto& order = *orders[tag];
            for (int number = first; number <= count; ++number)
                order.insert(std::lower_bound(order.begin(), order.end(), number,
                                              [&](int a, int b) { return k.before(a, b); }),
                             number);
        }
        if (!tags.empty())
            indexStale = true;
    }
    // Record numbers now stand for other records, so no cached order can be mended and all are
    // dropped.
    void recordsReplaced() {
        for (auto& cached : orders)
            cached.reset();
        indexStale = !tags.empty();
    }

    // The ".cdx" file is written when the table opens (if it disagrees with the records), after every
    // whole-file change and when the table closes with keys changed since. It is not rewritten on every key
    // write: that would double the cost of the writes that timetable generation makes by the thousand. A
    // crash in between leaves a stale file, which the check at the next open finds (the key hash and the
    // orders are compared with the records) and rewrites, so the file is never believed when it is wrong.
    void writeIndexFile() {
        if (tags.empty())
            return;
        // Only notes that the file is due; startFlushStaged() writes it. The destructor comes
        // through here as well, so a staged table that is given up leaves no index file from this
        // path.
        if (staged) {
            indexStale = true;
            return;
        }
        table_index::refreshIndexFile(companionPath(path, QStringLiteral("cdx")), indexFileContents());
        // Cleared only once the refresh has returned, so after an exception a flag that was set
        // stays set and the destructor tries again.
        indexStale = false;
    }
    // Asks for the order of each tag and so sorts whatever is not cached. The pointers passed on
    // stay good because `orders` keeps its size after load().
    std::string indexFileContents() const {
        std::vector<table_index::TagOrder> tagOrders;
        for (std::size_t tag = 0; tag < tags.size(); ++tag)
            tagOrders.push_back({tags[tag], table_index::keyHash(keys(static_cast<int>(tag)), count),
                                 &order(static_cast<int>(tag))});
        return table_index::indexFileContents(count, tagOrders);
    }

    // ---- writing ----------------------------------------------------------------------------------------

    void writeAt(std::int64_t offset, std::string_view bytes) {
        if (!file.writeAt(offset, bytes))
            throwWriteFailure(path, "cannot write the table file");
    }
    void stampOnce() {
        if (stamped)
            return;
        // Header bytes 1 to 3 hold the date. One write covers the session, so later record writes
        // cost no second write to the header.
        dbf::stampToday(layout.header);
        writeAt(1, std::string_view(layout.header).substr(1, 3));
        stamped = true;
    }
    // Writes the whole record even when one field changed. With a header of 97 bytes and records
    // of 20, record 3 goes to offset 97 + 40 = 137.
    void writeRecord(int number) {
        stampOnce();
        writeAt(static_cast<std::int64_t>(layout.headerLength) +
                    static_cast<std::int64_t>(recordStart(number)),
                std::string_view(records).substr(recordStart(number),
                                                 static_cast<std::size_t>(layout.recordLength)));
    }
    // Every change of a single field ends here. Equal bytes return early, so writing the same
    // value again costs no disk write and does not make the index stale. replace() takes out as
    // many bytes as it puts in, which keeps the records after it at their offsets.
    void putField(int number, int fieldIndex, const dbf::Column& c, std::string_view bytes) {
        if (rawField(number, c) == bytes)
            return;
        changeKeyOf(number, fieldIndex, [&] {
            records.replace(recordStart(number) + static_cast<std::size_t>(c.offset), bytes.size(), bytes);
        });
        writeRecord(number);
    }
    // A record number outside the table is ignored, but a wrong field position still throws, since
    // column() runs first.
    void setText(int number, int fieldIndex, std::string_view value) {
        const dbf::Column& c = column(fieldIndex);
        if (!exists(number))
            return;
        switch (c.fieldType) {
        case FieldType::Memo: {
            // Without this test, writing the same text again would add another copy of it to the
            // memo file.
            if (memoText(number, c) == value)
                return;
            // The text is stored before anything points to it. If append() throws, the record
            // still has its old pointer and the memory its old text.
            const std::uint32_t block = memo.append(value);
            memoText(number, c) = std::string(value);
            putField(number, fieldIndex, c, dbf::formatMemoPointer(c, block));
            return;
        }
        default:
            putField(number, fieldIndex, c, fieldBytes(c, value));
        }
    }
    // Whether fieldBytes() takes a value as text: cut at a whole character and filled with blanks.
    static bool isTextField(const dbf::Column& c) {
        return c.fieldType != FieldType::Numeric && c.fieldType != FieldType::Float &&
               c.fieldType != FieldType::Logical && c.fieldType != FieldType::Memo;
    }
    // The bytes a text value takes in a field that is not a memo: text cut and filled to the width, a number
    // parsed and written right-aligned (blank stays blank), a logical value as T, F or blank.
    static std::string fieldBytes(const dbf::Column& c, std::string_view value) {
        switch (c.fieldType) {
        case FieldType::Numeric:
        case FieldType::Float:
            if (isBlank(value))
                return std::string(static_cast<std::size_t>(c.width), ' ');
            return dbf::formatNumber(dbf::parseNumber(value), c.width, c.decimals);
        case FieldType::Logical:
            return std::string(1, logicalByte(value));
        default:
            return fitToWidth(value, static_cast<std::size_t>(c.width));
        }
    }
    void setNumber(int number, int fieldIndex, double value) {
        const dbf::Column& c = column(fieldIndex);
        if (!exists(number))
            return;
        switch (c.fieldType) {
        case FieldType::Numeric:
        case FieldType::Float:
            putField(number, fieldIndex, c, dbf::formatNumber(value, c.width, c.decimals));
            return;
        // The number is formatted right-aligned in 20 places, then trimmed, so it stands at the
        // left of the field as text does: 7 in a field of width 5 without decimals becomes "7" and
        // four blanks.
        case FieldType::Character:
            putField(number, fieldIndex, c,
                     fitToWidth(trim(dbf::formatNumber(value, 20, c.decimals)),
                                static_cast<std::size_t>(c.width)));
            return;
        case FieldType::Logical:
            putField(number, fieldIndex, c, value != 0 ? "T" : "F");
            return;
        // Types without a case, memo fields among them, are refused, although number() can read a
        // number out of a memo text.
        default:
            programmingError("field " + fields[static_cast<std::size_t>(fieldIndex)].name +
                             " takes no number");
        }
    }
    // The mark is the record's first byte and belongs to no key, so orders and index file stay
    // valid. A record marked deleted keeps its number and its place in each order.
    void setDeleted(int number, bool deleted) {
        if (!exists(number))
            return;
        const char mark = deleted ? dbf::deletedMark : dbf::liveMark;
        if (records[recordStart(number)] == mark)
            return;
        records[recordStart(number)] = mark;
        writeRecord(number);
    }
    // Appends records (already in `records` and `memoTexts` past `count`): the records and the end mark in
    // one write, then the count in the header. A crash between the two leaves the table as it was.
    void commitAppended(int added) {
        if (added == 0)
            return;
        const int first = count + 1;
        // The tail starts where the old end mark stands and overwrites it. With a header of 97
        // bytes, 3 records of 20 and 2 added, 41 bytes go to offset 97 + 60 = 157.
        std::string tail = records.substr(recordStart(first));
        tail += dbf::fileEnd;
        const std::int64_t end =
            static_cast<std::int64_t>(layout.headerLength) + static_cast<std::int64_t>(recordStart(first));
        if (!file.writeAt(end, tail)) {
            // A disk that filled up in the middle: whole records written so far would count at the next
            // open, so the file is cut back to the table it was (cutting needs no room).
            const bool noRoom = native::lastErrorIsNoRoom();
            // The reason was read first because the truncate and write below may change the last
            // error. Cutting both containers back to `count` lets the table be used as before the
            // append.
            records.resize(recordStart(first));
            memoTexts.resize(static_cast<std::size_t>(count) * static_cast<std::size_t>(layout.memoColumns));
            if (file.truncate(end))
                file.writeAt(end, std::string_view(&dbf::fileEnd, 1));
            throw Failure(noRoom ? FailureKind::DiskFullOrReadOnly : FailureKind::Other,
                          "cannot write the table file: " + displayPath(path));
        }
        // Raised only now, when the records have been written, so that the header never counts
        // records the file does not hold.
        count += added;
        dbf::setRecordCount(layout.header, static_cast<std::uint32_t>(count));
        dbf::stampToday(layout.header);
        // Seven bytes from offset 1: three of date and four of record count.
        writeAt(1, std::string_view(layout.header).substr(1, 7));
        stamped = true;
        recordsAppended(first);
    }
    // Pack and empty: the same header (the file keeps its variant and memo file) with other records, put in
    // place by a rename while the lock is held on the new file. A staged table is no table of the folder
    // yet: its new file is written over where it stands, and the commit flushes and renames it.
    void replaceRecords(std::string newRecords, std::vector<std::string> newMemoTexts, int newCount) {
        // Works on a copy of the header. The members are replaced only after the file has been
        // written, so a failure on the way leaves header, records and count in memory as they
        // were.
        std::string header = layout.header;
        dbf::setRecordCount(header, static_cast<std::uint32_t>(newCount));
        dbf::stampToday(header);
        std::string bytes = header;
        bytes += newRecords;
        bytes += dbf::fileEnd;
        if (staged) {
            writeAt(0, bytes);
            // The new contents may be shorter than the old, and without the cut old records would
            // remain behind the end mark.
            if (!file.truncate(static_cast<std::int64_t>(bytes.size())))
                throwWriteFailure(path, "cannot cut the new table file");
        } else {
            file = replaceFileContents(path, bytes, true);
        }
        layout.header = std::move(header);
        layout.recordCount = static_cast<std::uint32_t>(newCount);
        records = std::move(newRecords);
        memoTexts = std::move(newMemoTexts);
        count = newCount;
        stamped = true;
        // Has to come before the index file is written: indexFileContents() would otherwise use
        // cached orders that number the old records.
        recordsReplaced();
        writeIndexFile();
    }

    // ---- copies -----------------------------------------------------------------------------------------

    NewTable copyOf(const std::vector<int>& fieldIndexes, const std::vector<int>& numbers) const {
        // Gathers fields and records in memory for a new table file. `numbers` sets the order and
        // may leave records out or repeat them; each number must exist, because nothing here
        // checks it.
        NewTable copy;
        for (int index : fieldIndexes)
            copy.fields.push_back(fields[static_cast<std::size_t>(index)]);
        // The copy gets memo pointers 10 bytes wide, whatever width the source file uses, and the
        // width has to be set before the layout is built from these fields.
        for (FieldDef& field : copy.fields)
            if (field.type == FieldType::Memo)
                field.width = 10;
        const dbf::Layout target = dbf::buildLayout(copy.fields, 0);
        copy.records.reserve(numbers.size() * static_cast<std::size_t>(target.recordLength));
        for (int number : numbers) {
            // The deletion mark goes along, so a copied record that was marked deleted is so in
            // the copy too.
            copy.records += records[recordStart(number)];
            for (std::size_t k = 0; k < fieldIndexes.size(); ++k) {
                const dbf::Column& c = column(fieldIndexes[k]);
                const auto width = static_cast<std::size_t>(target.columns[k].width);
                if (c.fieldType == FieldType::Memo) {
                    // The source's pointer means nothing in another memo file. The place is left
                    // blank and the text passed on separately, record by record and within a
                    // record in field order.
                    copy.records.append(width, ' ');
                    copy.memoTexts.push_back(memoText(number, c));
                } else {
                    // The written variant fixes the width of logical and date fields; an old file may hold
                    // another, so the bytes are cut or filled to the new record's layout.
                    const std::string_view bytes = rawField(number, c).substr(0, width);
                    copy.records += bytes;
                    copy.records.append(width - bytes.size(), ' ');
                }
            }
            ++copy.count;
        }
        return copy;
    }
};

// Takes over an open file, reads all of it and builds the state the other methods rely on. It may
// write as well: a wrong record count is put right, and the index file is refreshed for a table
// that has tags and is not staged.
std::unique_ptr<Table::Impl> Table::Impl::load(const QString& path, native::File file,
                                               std::vector<IndexTag> tags, bool staged) {
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->staged = staged;
    std::string bytes;
    if (!file.readAll(bytes))
        throw Failure(FailureKind::DamagedFile, "cannot read the table file " + displayPath(path));
    try {
        impl->layout = dbf::parseLayout(bytes);
    } catch (const Failure& failure) {
        // Keeps the kind of the failure and adds the path, which parseLayout() is not given.
        throw Failure(failure.kind(), std::string(failure.what()) + ": " + displayPath(path));
    }
    dbf::Layout& layout = impl->layout;
    // Record numbers are int, so a larger count would turn negative in the cast below.
    if (layout.recordCount > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
        throw Failure(FailureKind::DamagedFile, "record count out of range: " + displayPath(path));
    if (layout.wholeRecords > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
        throw Failure(FailureKind::DamagedFile, "record count out of range: " + displayPath(path));
    // Records that stand whole past the count are kept; only a torn record at the end is left out.
    impl->count = static_cast<int>(layout.wholeRecords);
    impl->records =
        bytes.substr(static_cast<std::size_t>(layout.headerLength),
                     static_cast<std::size_t>(impl->count) * static_cast<std::size_t>(layout.recordLength));
    // Frees the copy of the file before the memo texts are loaded; clear() may keep the memory.
    std::string().swap(bytes);

    impl->blankRecord.assign(1, dbf::liveMark);
    for (std::size_t i = 0; i < layout.columns.size(); ++i) {
        const dbf::Column& column = layout.columns[i];
        impl->blankRecord.append(static_cast<std::size_t>(column.width), dbf::blankByte(column));
        // Hidden columns are skipped only after their blanks have gone into blankRecord; otherwise
        // the fields behind them would be shifted in every appended record.
        if (column.hidden)
            continue;
        const int index = static_cast<int>(impl->fields.size());
        impl->fields.push_back({column.name, column.fieldType, column.width,
                                column.fieldType == FieldType::Numeric || column.fieldType == FieldType::Float
                                    ? column.decimals
                                    : 0});
        impl->columnOfField.push_back(static_cast<int>(i));
        impl->fieldByUpperName.emplace(upperName(column.name), index);
    }

    if (layout.memoColumns > 0) {
        // The memo file the header's variant calls for; an installation may hold the other kind instead.
        dbf::MemoKind kind = layout.memoKind;
        QString memoPath =
            companionPath(path, kind == dbf::MemoKind::Fpt ? QStringLiteral("fpt") : QStringLiteral("dbt"));
        const QString otherPath =
            companionPath(path, kind == dbf::MemoKind::Fpt ? QStringLiteral("dbt") : QStringLiteral("fpt"));
        // Switches only when the expected file is missing and the other one is there. If both are
        // missing, the expected path and kind stand.
        if (!native::exists(memoPath) && native::exists(otherPath)) {
            memoPath = otherPath;
            kind = kind == dbf::MemoKind::Fpt ? dbf::MemoKind::Dbt : dbf::MemoKind::Fpt;
            layout.memoKind = kind;
        }
        impl->memo = MemoFile::load(memoPath, kind, layout.dbaseFourMemo);
        impl->memoTexts.resize(static_cast<std::size_t>(impl->count) *
                               static_cast<std::size_t>(layout.memoColumns));
        // Every memo is read at opening, those of deleted records too, so later reads come from
        // `memoTexts` and not from the file. One pointer that cannot be read makes the whole table
        // count as damaged.
        for (int number = 1; number <= impl->count; ++number)
            for (const dbf::Column& column : layout.columns) {
                if (column.memoSlot < 0)
                    continue;
                bool valid = true;
                const std::uint32_t block =
                    dbf::parseMemoPointer(column, impl->rawField(number, column), valid);
                if (!valid)
                    throw Failure(FailureKind::DamagedFile,
                                  "a memo block pointer is not a number in record " + std::to_string(number) +
                                      ": " + displayPath(path));
                impl->memoText(number, column) = impl->memo.text(block);
            }
        impl->memo.releaseBytes();
    }

    // The tags are what the program's readers rely on; a file without the field one is built on cannot be
    // the table they want, however whole its records are.
    for (IndexTag& tag : tags) {
        const int field = impl->findField(tag.field);
        if (field < 0)
            throw Failure(FailureKind::DamagedFile, "the table lacks the field " + tag.field +
                                                        " of its index tag " + tag.name + ": " +
                                                        displayPath(path));
        impl->tagField.push_back(field);
    }
    impl->tags = std::move(tags);
    // One empty slot for each tag. This and the move of the file below have to precede the writes
    // at the end, which use both.
    impl->orders.resize(impl->tags.size());
    impl->file = std::move(file);
    if (layout.wholeRecords != layout.recordCount) {
        // The count is put right on the disk at once, so that no rewrite can go by the lower one.
        dbf::setRecordCount(layout.header, layout.wholeRecords);
        layout.recordCount = layout.wholeRecords;
        // Only the four count bytes from offset 4 are written; the date stays as it was, since no
        // record changed.
        impl->writeAt(4, std::string_view(layout.header).substr(4, 4));
    }
    impl->writeIndexFile();
    return impl;
}

// Converting a double outside the range of int is undefined in C++, so the value is clamped first:
// 1e12 gives 2147483647. NaN is caught beforehand because clamp() would pass it through. The cast
// drops the fraction, so 3.9 gives 3 and -3.9 gives -3.
int clampedInt(double number) {
    if (std::isnan(number))
        return 0;
    return static_cast<int>(std::clamp(number, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

// ---- Record -----------------------------------------------------------------------------------------------

bool Record::exists() const {
    // A Record holds only a table pointer and a number and asks the table each time. It therefore
    // shows later writes, may come to stand for another record after pack(), and must not outlive
    // its table.
    return number_ >= 1 && number_ <= table_->recordCount();
}
bool Record::deleted() const {
    return table_->isDeleted(number_);
}
std::string Record::text(std::string_view field) const {
    return table_->text(number_, field);
}
std::string Record::text(int fieldIndex) const {
    return table_->text(number_, fieldIndex);
}
double Record::number(std::string_view field) const {
    return table_->number(number_, field);
}
double Record::number(int fieldIndex) const {
    return table_->number(number_, fieldIndex);
}
int Record::integer(std::string_view field) const {
    return clampedInt(table_->number(number_, field));
}
int Record::integer(int fieldIndex) const {
    return clampedInt(table_->number(number_, fieldIndex));
}

// ---- Table ------------------------------------------------------------------------------------------------

Table::Table(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Writing the index file sorts any order that was dropped, so closing a table after a large append
// includes that work.
Table::~Table() {
    if (impl_ && impl_->indexStale) {
        try {
            impl_->writeIndexFile();
        } catch (...) {
            // Closing never fails; the next open finds the stale index file and rewrites it.
        }
    }
}

std::unique_ptr<Table> Table::open(const QString& dbfPath, std::vector<IndexTag> tags) {
    native::OpenError error;
    native::File file = native::File::openForUpdate(dbfPath, error);
    if (!file.isOpen()) {
        // A file that may not be written, or a medium that cannot be, is no conflict with another copy.
        if (error == native::OpenError::Denied || error == native::OpenError::NoRoom)
            throw Failure(FailureKind::DiskFullOrReadOnly,
                          "cannot open the table for writing: " + displayPath(dbfPath));
        throw Failure(FailureKind::DamagedFile, error == native::OpenError::Missing
                                                    ? "the table file is missing: " + displayPath(dbfPath)
                                                    : "cannot open the table file: " + displayPath(dbfPath));
    }
    // The lock is taken before load() reads, so the contents cannot change under it through
    // another program that respects the lock, and load() may itself write.
    if (!file.tryLockExclusive())
        throw Failure(FailureKind::AccessDenied, "the table is in use: " + displayPath(dbfPath));
    return std::unique_ptr<Table>(new Table(Impl::load(dbfPath, std::move(file), std::move(tags))));
}

// Writes the new files under the path given and then loads them back like any other table. The
// memo file is written and closed first, since load() opens it by its path.
std::unique_ptr<Table> Table::createStaged(const QString& dbfPath, native::File file, NewTable contents,
                                           std::vector<IndexTag> tags) {
    const NewTableFiles files = newTableFiles(std::move(contents), {});
    if (files.fpt) {
        const QString fptPath = companionPath(dbfPath, QStringLiteral("fpt"));
        native::removeFile(fptPath); // a leftover of a process that had this number before
        const native::File memo = native::File::createExclusive(fptPath);
        if (!memo.isOpen() || !memo.writeAt(0, *files.fpt))
            throwWriteFailure(fptPath, "cannot write the new memo file");
    }
    if (!file.writeAt(0, files.dbf))
        throwWriteFailure(dbfPath, "cannot write the new table file");
    return std::unique_ptr<Table>(new Table(Impl::load(dbfPath, std::move(file), std::move(tags), true)));
}

// Includes records marked deleted, with their marks, in stored order. Hidden fields are left out.
NewTable Table::contents() const {
    std::vector<int> all(impl_->fields.size());
    std::iota(all.begin(), all.end(), 0);
    return impl_->copyOf(all, impl_->storedOrder());
}

// Writes the index file and starts the writing back of each file; finishFlushStaged() makes sure
// of it. With the two apart, a caller can start several tables before waiting for any. Call it
// after the last change to the table, because the index file is not written again afterwards.
void Table::startFlushStaged() {
    Impl& impl = *impl_;
    if (!impl.tags.empty()) {
        const QString cdxPath = companionPath(impl.path, QStringLiteral("cdx"));
        native::removeFile(cdxPath);
        impl.stagedIndex = native::File::createExclusive(cdxPath);
        if (!impl.stagedIndex.isOpen() || !impl.stagedIndex.writeAt(0, impl.indexFileContents()))
            throwWriteFailure(cdxPath, "cannot write the new index file");
        impl.indexStale = false;
        impl.stagedIndex.startWriteback();
    }
    if (impl.layout.memoColumns > 0) {
        native::OpenError error;
        // A failure to open the memo file is not reported here; finishFlushStaged() opens it again
        // and throws if it cannot.
        native::File::openForReading(impl.memo.path(), error).startWriteback();
    }
    impl.file.startWriteback();
}

// With tags it needs startFlushStaged() first: `stagedIndex` is not open otherwise and the first
// sync throws. A normal return means that index, memo and table file have each been flushed.
void Table::finishFlushStaged() {
    Impl& impl = *impl_;
    const auto sync = [](const native::File& file, const QString& path) {
        if (!file.isOpen() || !file.sync())
            throwWriteFailure(path, "cannot flush the new file");
    };
    if (!impl.tags.empty()) {
        sync(impl.stagedIndex, companionPath(impl.path, QStringLiteral("cdx")));
        impl.stagedIndex.close();
    }
    if (impl.layout.memoColumns > 0) {
        native::OpenError error;
        // Opened for update, not for reading as above: on Windows flushing a file needs a handle
        // with write access.
        sync(native::File::openForUpdate(impl.memo.path(), error), impl.memo.path());
    }
    sync(impl.file, impl.path);
}

std::unique_ptr<Table> Table::create(const QString& dbfPath, const TableSchema& schema) {
    NewTable table;
    table.fields = schema.fields;
    native::File file = writeNewTable(dbfPath, std::move(table), true);
    return std::unique_ptr<Table>(new Table(Impl::load(dbfPath, std::move(file), schema.tags)));
}

const QString& Table::path() const {
    return impl_->path;
}
const std::vector<FieldDef>& Table::fields() const {
    return impl_->fields;
}
const std::vector<IndexTag>& Table::tags() const {
    return impl_->tags;
}
TableSchema Table::schema() const {
    return {impl_->fields, impl_->tags};
}
// Gives -1 for an unknown field and so serves to test for one; fieldWidth() and the access by name
// throw instead.
int Table::fieldIndex(std::string_view field) const {
    return impl_->findField(field);
}
int Table::fieldWidth(std::string_view field) const {
    return impl_->fields[static_cast<std::size_t>(impl_->requireField(field))].width;
}
int Table::recordCount() const {
    return impl_->count;
}

std::string Table::text(int number, std::string_view field) const {
    // Each access by name makes an upper-case copy and looks it up. A long loop does better to
    // find the position once, as sum() does.
    return impl_->text(number, impl_->requireField(field));
}
std::string Table::text(int number, int fieldIndex) const {
    return impl_->text(number, fieldIndex);
}
double Table::number(int number, std::string_view field) const {
    return impl_->number(number, impl_->requireField(field));
}
double Table::number(int number, int fieldIndex) const {
    return impl_->number(number, fieldIndex);
}
bool Table::isDeleted(int number) const {
    // False for a number outside the table, so false does not prove that the record exists.
    return impl_->exists(number) && impl_->records[impl_->recordStart(number)] == dbf::deletedMark;
}

void Table::setText(int number, std::string_view field, std::string_view gbkValue) {
    impl_->setText(number, impl_->requireField(field), gbkValue);
}
void Table::setText(int number, int fieldIndex, std::string_view gbkValue) {
    impl_->setText(number, fieldIndex, gbkValue);
}
void Table::setNumber(int number, std::string_view field, double value) {
    impl_->setNumber(number, impl_->requireField(field), value);
}
void Table::setNumber(int number, int fieldIndex, double value) {
    impl_->setNumber(number, fieldIndex, value);
}
void Table::setDeleted(int number, bool deleted) {
    impl_->setDeleted(number, deleted);
}

// An empty predicate matches every record. The result counts matches, not changes: if 5 records
// match and 2 of them already have the mark, it is 5.
int Table::setDeletedWhere(const RecordPredicate& predicate, bool deleted) {
    int marked = 0;
    for (int number = 1; number <= impl_->count; ++number)
        if (!predicate || predicate(record(number))) {
            impl_->setDeleted(number, deleted);
            ++marked;
        }
    return marked;
}

int Table::appendBlank() {
    // Record bytes and memo slots must grow together, before commitAppended() runs; if the write
    // of the record fails there, it cuts both back.
    impl_->records += impl_->blankRecord;
    impl_->memoTexts.resize(impl_->memoTexts.size() + static_cast<std::size_t>(impl_->layout.memoColumns));
    impl_->commitAppended(1);
    return impl_->count;
}

// Returns the number of the first new record, or 0 for no rows, unlike appendFrom(), which returns
// how many were added. Values go to the listed fields in order; a short row leaves its remaining
// fields blank, and a row with too many values throws and adds nothing.
int Table::appendRows(const std::vector<std::vector<std::string>>& rows) {
    Impl& impl = *impl_;
    if (rows.empty())
        return 0;
    const std::size_t firstStart = impl.records.size();
    const std::size_t memoColumns = static_cast<std::size_t>(impl.layout.memoColumns);
    impl.records.reserve(firstStart + rows.size() * static_cast<std::size_t>(impl.layout.recordLength));
    try {
        for (const std::vector<std::string>& row : rows) {
            if (row.size() > impl.fields.size())
                programmingError("a row of " + std::to_string(row.size()) + " values for " +
                                 std::to_string(impl.fields.size()) + " fields in " + displayPath(impl.path));
            // The record is built in place at the end of the records.
            const std::size_t start = impl.records.size();
            impl.records += impl.blankRecord;
            const std::size_t firstMemo = impl.memoTexts.size();
            impl.memoTexts.resize(firstMemo + memoColumns);
            for (std::size_t field = 0; field < row.size(); ++field) {
                const dbf::Column& c = impl.column(static_cast<int>(field));
                const std::string& value = row[field];
                // Worked out anew for each field and used at once, since the pointer is lost when
                // `records` grows and moves.
                char* target = impl.records.data() + start + static_cast<std::size_t>(c.offset);
                if (c.fieldType == FieldType::Memo) {
                    const std::string pointer = dbf::formatMemoPointer(c, impl.memo.append(value));
                    std::memcpy(target, pointer.data(), pointer.size());
                    impl.memoTexts[firstMemo + static_cast<std::size_t>(c.memoSlot)] = value;
                } else if (Impl::isTextField(c)) {
                    // As fitToWidth(): cut at a whole character, filled with blanks.
                    const auto width = static_cast<std::size_t>(c.width);
                    // A two-byte character is not split: three of them take 6 bytes, so in a field
                    // of width 5 two are kept (4 bytes) and one blank follows.
                    const std::size_t length = wholeCharacterPrefix(value, width);
                    std::memcpy(target, value.data(), length);
                    std::memset(target + length, ' ', width - length);
                } else {
                    const std::string bytes = Impl::fieldBytes(c, value);
                    std::memcpy(target, bytes.data(), bytes.size());
                }
            }
        }
    } catch (...) {
        // Drops the rows built so far, so that one bad row means none is added. Memo texts already
        // appended to the memo file stay there with no record pointing to them.
        impl.records.resize(firstStart);
        impl.memoTexts.resize(static_cast<std::size_t>(impl.count) * memoColumns);
        throw;
    }
    const int first = impl.count + 1;
    impl.commitAppended(static_cast<int>(rows.size()));
    return first;
}

int Table::appendFrom(const Table& source, const RecordPredicate& predicate) {
    Impl& target = *impl_;
    const Impl& from = *source.impl_;
    struct Pair {
        int sourceField;
        const dbf::Column* source;
        const dbf::Column* target;
    };
    // Fields are matched by name without regard to ASCII case. A target field without a partner
    // stays blank, and a source field without one is left behind.
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i < target.fields.size(); ++i) {
        const int sourceField = from.findField(target.fields[i].name);
        if (sourceField >= 0)
            pairs.push_back({sourceField, &from.column(sourceField), &target.column(static_cast<int>(i))});
    }
    const int sourceCount = from.count; // fixed before appending, so that a table may append from itself
    // The predicate runs over the whole source before anything is added, so it sees the target as
    // it was even when both are one table.
    std::vector<int> numbers;
    for (int number = 1; number <= sourceCount; ++number)
        if (!predicate || predicate(source.record(number)))
            numbers.push_back(number);
    if (numbers.empty())
        return 0;

    // The new records are built in memory and written at once; memo texts go to the memo file first.
    const std::size_t firstStart = target.records.size();
    const std::size_t memoColumns = static_cast<std::size_t>(target.layout.memoColumns);
    try {
        for (std::size_t n = 0; n < numbers.size(); ++n) {
            const int number = numbers[n];
            // Starts from the live mark, so a record marked deleted in the source arrives unmarked
            // unless the predicate leaves it out.
            std::string record = target.blankRecord;
            for (const Pair& pair : pairs) {
                const dbf::Column& s = *pair.source;
                const dbf::Column& t = *pair.target;
                const auto put = [&](std::string_view bytes) {
                    record.replace(static_cast<std::size_t>(t.offset), bytes.size(), bytes);
                };
                if (t.fieldType == FieldType::Memo)
                    continue; // below, once the record's other fields are set
                const bool sourceNumeric =
                    s.fieldType == FieldType::Numeric || s.fieldType == FieldType::Float;
                const bool targetNumeric =
                    t.fieldType == FieldType::Numeric || t.fieldType == FieldType::Float;
                const std::string value = from.text(number, pair.sourceField);
                if (targetNumeric) {
                    // Numbers by value; a blank source stays blank.
                    if (!isBlank(value))
                        put(dbf::formatNumber(from.number(number, pair.sourceField), t.width, t.decimals));
                } else if (t.fieldType == FieldType::Logical) {
                    put(std::string(1, logicalByte(value)));
                } else {
                    // Numbers are stored right-aligned but text starts at the left: "   42" goes
                    // into a text field of width 5 as "42" and three blanks.
                    const std::string_view text = sourceNumeric ? trimLeft(value) : std::string_view(value);
                    put(fitToWidth(text, static_cast<std::size_t>(t.width)));
                }
            }
            std::vector<std::string> memos(memoColumns);
            for (const Pair& pair : pairs)
                if (pair.target->fieldType == FieldType::Memo) {
                    std::string value = from.text(number, pair.sourceField);
                    // The padding of a fixed-width field is not part of its text and would
                    // otherwise end up in the memo.
                    if (pair.source->fieldType != FieldType::Memo)
                        value = std::string(trimRight(value));
                    const std::uint32_t block = target.memo.append(value);
                    const std::string pointer = dbf::formatMemoPointer(*pair.target, block);
                    record.replace(static_cast<std::size_t>(pair.target->offset), pointer.size(), pointer);
                    memos[static_cast<std::size_t>(pair.target->memoSlot)] = std::move(value);
                }
            // When a table appends from itself this may move the bytes being read. That does no
            // harm, because from.text() returned copies and `count` has not been raised yet.
            target.records += record;
            for (std::string& memo : memos)
                target.memoTexts.push_back(std::move(memo));
        }
    } catch (...) {
        target.records.resize(firstStart);
        target.memoTexts.resize(static_cast<std::size_t>(target.count) * memoColumns);
        throw;
    }
    target.commitAppended(static_cast<int>(numbers.size()));
    return static_cast<int>(numbers.size());
}

// Renumbers what is left: with 2 and 4 deleted out of five, records 1, 3 and 5 become 1, 2 and 3.
// Numbers held by a caller no longer fit afterwards.
void Table::pack() {
    Impl& impl = *impl_;
    std::string kept;
    std::vector<std::string> keptMemos;
    int keptCount = 0;
    const std::size_t memoColumns = static_cast<std::size_t>(impl.layout.memoColumns);
    for (int number = 1; number <= impl.count; ++number) {
        if (isDeleted(number))
            continue;
        // The memo pointers are copied as they are. They stay valid because replaceRecords()
        // leaves the memo file alone, so the texts of dropped records remain in it.
        kept.append(impl.records, impl.recordStart(number),
                    static_cast<std::size_t>(impl.layout.recordLength));
        for (std::size_t slot = 0; slot < memoColumns; ++slot)
            keptMemos.push_back(impl.memoTexts[static_cast<std::size_t>(number - 1) * memoColumns + slot]);
        ++keptCount;
    }
    impl.replaceRecords(std::move(kept), std::move(keptMemos), keptCount);
}

void Table::empty() {
    // Fields, tags and memo file stay; only the records go, and the next one appended is number 1.
    impl_->replaceRecords({}, {}, 0);
}

// Returns a copy, so the caller may write keys while walking it. Records marked deleted are
// included, and an empty tag gives the stored order.
std::vector<int> Table::order(std::string_view tag) const {
    if (tag.empty())
        return impl_->storedOrder();
    return impl_->order(impl_->requireTag(tag));
}

// Returns the number of the first match in the chosen order, or 0. Deleted records are not passed
// over, so a caller who wants live ones has to test that in the predicate.
int Table::locate(const RecordPredicate& predicate, std::string_view tag) const {
    if (tag.empty()) {
        for (int number = 1; number <= impl_->count; ++number)
            if (!predicate || predicate(record(number)))
                return number;
        return 0;
    }
    // A copy: the predicate may write keys, which moves records in the cached order.
    const std::vector<int> order = impl_->order(impl_->requireTag(tag));
    for (int number : order)
        if (!predicate || predicate(record(number)))
            return number;
    return 0;
}

// Finds the first record, in tag order, whose whole key equals the one given, or returns 0. A
// record marked deleted can be the one found.
int Table::seek(std::string_view tag, std::string_view gbkKey) const {
    const int tagIndex = impl_->requireTag(tag);
    const dbf::Column& c = impl_->column(impl_->tagField[static_cast<std::size_t>(tagIndex)]);
    const bool numeric = c.fieldType == FieldType::Numeric || c.fieldType == FieldType::Float;
    const std::string_view wanted = numeric ? trim(gbkKey) : trimRight(gbkKey);
    if (wanted.size() > static_cast<std::size_t>(c.width))
        return 0;
    // The key is padded the way it is stored, because bytes are compared: in a width of 5, number
    // "42" becomes "   42" and text "AB" becomes "AB   ". The digits must match too, so a field
    // that stores 42.00 is not found by "42".
    const std::string padding(static_cast<std::size_t>(c.width) - wanted.size(), ' ');
    const std::string key = numeric ? padding + std::string(wanted) : std::string(wanted) + padding;
    const table_index::KeyColumn keys = impl_->keys(tagIndex);
    const std::vector<int>& order = impl_->order(tagIndex);
    const auto at = std::lower_bound(order.begin(), order.end(), key,
                                     [&](int number, const std::string& k) { return keys.key(number) < k; });
    // lower_bound() gives the first key that is not smaller, which may be a larger one, hence the
    // test for equality.
    return at != order.end() && keys.key(*at) == key ? *at : 0;
}

// Counts records marked deleted too, with or without a predicate, unless the predicate excludes
// them.
int Table::count(const RecordPredicate& predicate) const {
    if (!predicate)
        return impl_->count;
    int matching = 0;
    for (int number = 1; number <= impl_->count; ++number)
        if (predicate(record(number)))
            ++matching;
    return matching;
}

double Table::sum(std::string_view field, const RecordPredicate& predicate) const {
    // Looked up before the loop, so an unknown field throws even for an empty table.
    const int index = impl_->requireField(field);
    double total = 0;
    for (int number = 1; number <= impl_->count; ++number)
        if (!predicate || predicate(record(number)))
            total += impl_->number(number, index);
    return total;
}

void Table::copyTo(const QString& targetDbfPath, const CopyOptions& options) const {
    std::vector<int> fieldIndexes;
    if (options.fieldNames.empty()) {
        fieldIndexes.resize(impl_->fields.size());
        std::iota(fieldIndexes.begin(), fieldIndexes.end(), 0);
    } else {
        for (const std::string& name : options.fieldNames)
            fieldIndexes.push_back(impl_->requireField(name));
    }
    std::vector<int> numbers;
    // An empty options.order means stored order, so it cannot be used to copy no records;
    // withRecords set to false does that. Numbers outside the table are skipped, and a number
    // listed twice is copied twice.
    if (options.withRecords)
        for (int number : options.order.empty() ? impl_->storedOrder() : options.order)
            if (impl_->exists(number) && (!options.predicate || options.predicate(record(number))))
                numbers.push_back(number);
    // Fields and records are handed over but no tags. load() brings the index file into line when
    // the target is next opened with them.
    writeNewTable(targetDbfPath, impl_->copyOf(fieldIndexes, numbers), false);
}

void Table::sortTo(const QString& targetDbfPath, const std::vector<std::string>& byFields) const {
    std::vector<int> keys;
    for (const std::string& name : byFields)
        keys.push_back(impl_->requireField(name));
    std::vector<int> numbers = impl_->storedOrder();
    // The first field that differs decides. Records equal in all of them keep their stored order,
    // which is what the stable sort is for.
    std::stable_sort(numbers.begin(), numbers.end(), [&](int a, int b) {
        for (int key : keys) {
            const dbf::Column& c = impl_->column(key);
            if (c.fieldType == FieldType::Numeric || c.fieldType == FieldType::Float) {
                const double x = impl_->number(a, key);
                const double y = impl_->number(b, key);
                if (x != y)
                    return x < y;
            } else if (c.fieldType == FieldType::Memo) {
                const int order = impl_->memoText(a, c).compare(impl_->memoText(b, c));
                if (order != 0)
                    return order < 0;
            } else {
                // Compared as unsigned bytes at full width, so bytes from 0x80 up, as in GBK
                // characters, sort after ASCII.
                const int order = impl_->rawField(a, c).compare(impl_->rawField(b, c));
                if (order != 0)
                    return order < 0;
            }
        }
        return false;
    });
    std::vector<int> all(impl_->fields.size());
    std::iota(all.begin(), all.end(), 0);
    writeNewTable(targetDbfPath, impl_->copyOf(all, numbers), false);
}

void Table::remove(const QString& dbfPath) {
    // Comes first so that a table in use fails before any of its files is gone.
    ensureNotHeld(dbfPath);
    // The table file goes last: if the removal breaks off, it is still there and the call can be
    // repeated. Results are not checked for these three, as a table need not have them.
    for (const QString& extension : {QStringLiteral("fpt"), QStringLiteral("dbt"), QStringLiteral("cdx")})
        native::removeFile(companionPath(dbfPath, extension));
    if (!native::removeFile(dbfPath))
        throwWriteFailure(dbfPath, "cannot remove the table file");
}

} // namespace tavrin
