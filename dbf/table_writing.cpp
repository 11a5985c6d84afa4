// Field writes: each one changes the record in memory and writes that record to the file at once.

#include "atomic_file.h"
#include "gbk_text.h"
#include "table_impl.h"

namespace tavrin {

void Table::Impl::writeAt(std::int64_t offset, std::string_view bytes) {
    if (!file.writeAt(offset, bytes))
        throwWriteFailure(path, "cannot write the table file");
}

// Sets the date of last change, the three bytes at offset 1 of the header, at the first record
// write; `stamped` spares later writes the extra disk access.
void Table::Impl::stampOnce() {
    if (stamped)
        return;
    dbf::stampToday(layout.header);
    writeAt(1, std::string_view(layout.header).substr(1, 3));
    stamped = true;
}

void Table::Impl::writeRecord(int number) {
    stampOnce();
    // recordStart() counts within `records`, which holds no header, so the place in the file adds
    // headerLength. The whole record is written even when one field changed.
    writeAt(
        static_cast<std::int64_t>(layout.headerLength) + static_cast<std::int64_t>(recordStart(number)),
        std::string_view(records).substr(recordStart(number), static_cast<std::size_t>(layout.recordLength)));
}

// `bytes` must fill the field exactly: a longer value would run into the next field, a shorter one
// would leave old bytes behind. Equal bytes return early, so they cause no disk write and do not
// make the index stale.
void Table::Impl::putField(int number, int fieldIndex, const dbf::Column& c, std::string_view bytes) {
    if (rawField(number, c) == bytes)
        return;
    // The order matters: keyChanging() finds the record by a binary search on its old key, which
    // must still be in `records`, and keyChanged() places it by the new one.
    index.keyChanging(number, fieldIndex);
    records.replace(recordStart(number) + static_cast<std::size_t>(c.offset), bytes.size(), bytes);
    index.keyChanged(number, fieldIndex);
    writeRecord(number);
}

void Table::Impl::setText(int number, int fieldIndex, std::string_view value) {
    const dbf::Column& c = column(fieldIndex);
    if (!exists(number))
        return;
    switch (c.fieldType) {
    case FieldType::Memo: {
        // The texts are compared here because append() gives a new block, so the pointer would
        // differ even for the same text.
        if (memoText(number, c) == value)
            return;
        // The text gets its block before the record names it.
        const std::uint32_t block = memo.append(value);
        memoText(number, c) = std::string(value);
        putField(number, fieldIndex, c, dbf::formatMemoPointer(c, block));
        return;
    }
    default:
        putField(number, fieldIndex, c, dbf::fieldBytes(c, value));
    }
}

void Table::Impl::setNumber(int number, int fieldIndex, double value) {
    const dbf::Column& c = column(fieldIndex);
    if (!exists(number))
        return;
    switch (c.fieldType) {
    case FieldType::Numeric:
    case FieldType::Float:
        putField(number, fieldIndex, c, dbf::formatNumber(value, c.width, c.decimals));
        return;
    case FieldType::Character:
        // Formatted in 20 places and trimmed first, so that the number does not bring its leading
        // blanks into the text field.
        putField(
            number, fieldIndex, c,
            fitToWidth(trim(dbf::formatNumber(value, 20, c.decimals)), static_cast<std::size_t>(c.width)));
        return;
    case FieldType::Logical:
        // Every value but zero is true, so 0.5 and -1 also give "T".
        putField(number, fieldIndex, c, value != 0 ? "T" : "F");
        return;
    default:
        // Memo fields end here too. A record number that does not exist has already returned
        // above, whatever the type of the field.
        programmingError("field " + fields[static_cast<std::size_t>(fieldIndex)].name + " takes no number");
    }
}

// The mark is the first byte of the record and part of no key, so the index orders are not told: a
// deleted record keeps its place in them.
void Table::Impl::setDeleted(int number, bool deleted) {
    if (!exists(number))
        return;
    const char mark = deleted ? dbf::deletedMark : dbf::liveMark;
    if (records[recordStart(number)] == mark)
        return;
    records[recordStart(number)] = mark;
    writeRecord(number);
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

// Returns how many records matched, not how many changed: with 5 matches of which 2 already carry
// the mark, it writes 3 records and returns 5. An empty predicate matches every record.
int Table::setDeletedWhere(const RecordPredicate& predicate, bool deleted) {
    int marked = 0;
    for (int number = 1; number <= impl_->count; ++number)
        if (!predicate || predicate(record(number))) {
            impl_->setDeleted(number, deleted);
            ++marked;
        }
    return marked;
}

} // namespace tavrin
