// Appends: new records built in memory and written to the file at once, then counted in its header.

#include "failure.h"
#include "gbk_text.h"
#include "table_impl.h"

#include <cstring>

namespace tavrin {

// Expects the caller to have added the new records to `records` and their slots to `memoTexts`
// while `count` still holds the old number. It writes them, then raises the count; if the write
// fails it takes them out of memory again and throws.
void Table::Impl::commitAppended(int added) {
    if (added == 0)
        return;
    const int first = count + 1;
    std::string tail = records.substr(recordStart(first));
    tail += dbf::fileEnd;
    // The place of the old end mark, which the first new record overwrites. With a 97-byte header
    // and three records of 20 bytes this is 97 + 60 = 157; two new records and the end mark then
    // fill bytes 157 to 197.
    const std::int64_t end =
        static_cast<std::int64_t>(layout.headerLength) + static_cast<std::int64_t>(recordStart(first));
    // The reason for a failure is read before anything else is tried, because the truncate and
    // write that follow may fail too and replace it.
    if (!file.writeAt(end, tail)) {
        // A disk that filled up in the middle: whole records written so far would count at the next
        // open, so the file is cut back to the table it was (cutting needs no room).
        const bool noRoom = native::lastErrorIsNoRoom();
        // `count` has not been raised yet, so both sizes computed from it are those from before
        // the append.
        records.resize(recordStart(first));
        memoTexts.resize(static_cast<std::size_t>(count) * static_cast<std::size_t>(layout.memoColumns));
        if (file.truncate(end))
            file.writeAt(end, std::string_view(&dbf::fileEnd, 1));
        throw Failure(noRoom ? FailureKind::DiskFullOrReadOnly : FailureKind::Other,
                      "cannot write the table file: " + displayPath(path));
    }
    // The header follows the records, so it never counts records whose write failed. The index is
    // told last, when `count` already covers the new numbers from `first` on.
    count += added;
    dbf::setRecordCount(layout.header, static_cast<std::uint32_t>(count));
    dbf::stampToday(layout.header);
    // Bytes 1 to 7 of a .dbf header are the date of the last change (three bytes) and the record
    // count (four), so one short write stores both.
    writeAt(1, std::string_view(layout.header).substr(1, 7));
    stamped = true;
    index.recordsAppended(first);
}

int Table::appendBlank() {
    impl_->records += impl_->blankRecord;
    // `memoTexts` is one flat list with `memoColumns` entries per record, so it must grow with
    // every record, here by empty texts.
    impl_->memoTexts.resize(impl_->memoTexts.size() + static_cast<std::size_t>(impl_->layout.memoColumns));
    impl_->commitAppended(1);
    return impl_->count;
}

int Table::appendRows(const std::vector<std::vector<std::string>>& rows) {
    Impl& impl = *impl_;
    if (rows.empty())
        return 0;
    // Kept as the point to cut back to: one bad row undoes all rows of the call, and the table
    // file is not touched until commitAppended().
    const std::size_t firstStart = impl.records.size();
    const std::size_t memoColumns = static_cast<std::size_t>(impl.layout.memoColumns);
    // Room for all rows at once spares repeated copying of the whole table as it grows.
    impl.records.reserve(firstStart + rows.size() * static_cast<std::size_t>(impl.layout.recordLength));
    try {
        for (const std::vector<std::string>& row : rows) {
            // Only a row that is too long is an error; a shorter one leaves its last fields as
            // they are in the blank record.
            if (row.size() > impl.fields.size())
                Impl::programmingError("a row of " + std::to_string(row.size()) + " values for " +
                                       std::to_string(impl.fields.size()) + " fields in " +
                                       Impl::displayPath(impl.path));
            // The record is built in place at the end of the records.
            const std::size_t start = impl.records.size();
            impl.records += impl.blankRecord;
            const std::size_t firstMemo = impl.memoTexts.size();
            impl.memoTexts.resize(firstMemo + memoColumns);
            for (std::size_t field = 0; field < row.size(); ++field) {
                const dbf::Column& c = impl.column(static_cast<int>(field));
                const std::string& value = row[field];
                // Offsets count from the start of the record, deletion mark included. The pointer
                // is taken anew for each field and holds because `records` does not grow while a
                // row's fields are filled.
                char* target = impl.records.data() + start + static_cast<std::size_t>(c.offset);
                if (c.fieldType == FieldType::Memo) {
                    // The text goes to the memo file and the record gets only a pointer to its
                    // block. The text is also kept in memory: with two memo columns and two
                    // earlier records, slot 1 of the new record is entry 4 + 1 = 5.
                    const std::string pointer = dbf::formatMemoPointer(c, impl.memo.append(value));
                    std::memcpy(target, pointer.data(), pointer.size());
                    impl.memoTexts[firstMemo + static_cast<std::size_t>(c.memoSlot)] = value;
                } else if (dbf::isTextField(c)) {
                    // As fitToWidth(): cut at a whole character, filled with blanks.
                    const auto width = static_cast<std::size_t>(c.width);
                    // Three two-byte characters in a field of width 5 give a length of 4 and one
                    // blank, not half a character.
                    const std::size_t length = wholeCharacterPrefix(value, width);
                    std::memcpy(target, value.data(), length);
                    std::memset(target + length, ' ', width - length);
                } else {
                    // The copy takes its length from `bytes`, so fieldBytes() must not return more
                    // than the column's width, or the next field is overwritten.
                    const std::string bytes = dbf::fieldBytes(c, value);
                    std::memcpy(target, bytes.data(), bytes.size());
                }
            }
        }
    } catch (...) {
        impl.records.resize(firstStart);
        impl.memoTexts.resize(static_cast<std::size_t>(impl.count) * memoColumns);
        throw;
    }
    // Taken before commitAppended() raises the count: three rows added to ten records return 11.
    // The call stands outside the try block because it undoes its own failures.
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
    // Each target field is matched by name with a source field. Target fields without a match stay
    // blank, and source fields without one are ignored.
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i < target.fields.size(); ++i) {
        const int sourceField = from.findField(target.fields[i].name);
        if (sourceField >= 0)
            pairs.push_back({sourceField, &from.column(sourceField), &target.column(static_cast<int>(i))});
    }
    const int sourceCount = from.count; // fixed before appending, so that a table may append from itself
    // The predicate has seen every source record before the first one is added, so its answers
    // cannot depend on the append.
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
            // Starting from the blank record means that the source's deletion mark is not carried
            // over.
            std::string record = target.blankRecord;
            for (const Pair& pair : pairs) {
                const dbf::Column& s = *pair.source;
                const dbf::Column& t = *pair.target;
                // Replaces exactly as many bytes as it is given, so the record keeps its length
                // and later offsets stay right.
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
                    put(std::string(1, dbf::logicalByte(value)));
                } else {
                    // Numbers stand right-aligned in their field. "   42" put into a text field of
                    // width 4 becomes "42  "; without the trim, the cut would leave "   4" and
                    // lose a digit.
                    const std::string_view text = sourceNumeric ? trimLeft(value) : std::string_view(value);
                    put(fitToWidth(text, static_cast<std::size_t>(t.width)));
                }
            }
            std::vector<std::string> memos(memoColumns);
            for (const Pair& pair : pairs)
                if (pair.target->fieldType == FieldType::Memo) {
                    // A memo source is copied as it is; any other field loses the blanks that fill
                    // it to its width, which are not part of the text.
                    std::string value = from.text(number, pair.sourceField);
                    if (pair.source->fieldType != FieldType::Memo)
                        value = std::string(trimRight(value));
                    const std::uint32_t block = target.memo.append(value);
                    const std::string pointer = dbf::formatMemoPointer(*pair.target, block);
                    record.replace(static_cast<std::size_t>(pair.target->offset), pointer.size(), pointer);
                    memos[static_cast<std::size_t>(pair.target->memoSlot)] = std::move(value);
                }
            // The record and its memo slots are added together, so that both lists stay in step.
            // When a table appends from itself, the values read are copies and survive the growth
            // of `records`.
            target.records += record;
            for (std::string& memo : memos)
                target.memoTexts.push_back(std::move(memo));
        }
    } catch (...) {
        // Both lists return to their old sizes; `count` is still unchanged, since only
        // commitAppended() raises it.
        target.records.resize(firstStart);
        target.memoTexts.resize(static_cast<std::size_t>(target.count) * memoColumns);
        throw;
    }
    target.commitAppended(static_cast<int>(numbers.size()));
    return static_cast<int>(numbers.size());
}

} // namespace tavrin
