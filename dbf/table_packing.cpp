// Pack and empty: the table rewritten whole under a new name and renamed into place (a staged table in
// its new file).

#include "atomic_file.h"
#include "table_impl.h"

namespace tavrin {

// The members change only after the file is written, so a failure thrown by the writing leaves the
// table in memory as it was.
void Table::Impl::replaceRecords(std::string newRecords, std::vector<std::string> newMemoTexts,
                                 int newCount) {
    std::string header = layout.header;
    dbf::setRecordCount(header, static_cast<std::uint32_t>(newCount));
    dbf::stampToday(header);
    std::string bytes = header;
    bytes += newRecords;
    bytes += dbf::fileEnd;
    if (staged) {
        writeAt(0, bytes);
        // Writing from offset 0 leaves the old bytes past a shorter table's end, so they are cut
        // off.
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
    // The index reads `records` and `count`, so both must be set before its orders are dropped and
    // the index file is written from them.
    index.recordsReplaced();
    writeIndexFile();
}

void Table::pack() {
    Impl& impl = *impl_;
    std::string kept;
    std::vector<std::string> keptMemos;
    int keptCount = 0;
    const std::size_t memoColumns = static_cast<std::size_t>(impl.layout.memoColumns);
    for (int number = 1; number <= impl.count; ++number) {
        if (isDeleted(number))
            continue;
        // Records are copied byte for byte, memo block pointers included. Later ones move up: with
        // record 2 of 3 deleted, record 3 becomes 2.
        kept.append(impl.records, impl.recordStart(number),
                    static_cast<std::size_t>(impl.layout.recordLength));
        // Memo texts must go along with their record; with two memo columns, record 3 owns
        // elements 4 and 5.
        for (std::size_t slot = 0; slot < memoColumns; ++slot)
            keptMemos.push_back(impl.memoTexts[static_cast<std::size_t>(number - 1) * memoColumns + slot]);
        ++keptCount;
    }
    impl.replaceRecords(std::move(kept), std::move(keptMemos), keptCount);
}

void Table::empty() {
    impl_->replaceRecords({}, {}, 0);
}

} // namespace tavrin
