/*
 * Writes a whole table in one pass: the records are laid out in memory, their memo pointers are
 * patched in, and the files are then replaced. The memo file goes first, so the table that follows
 * points at blocks already written. Companion files left from the former table are removed last.
 */
#include "table_writer.h"

#include "atomic_file.h"
#include "dbf_format.h"
#include "failure.h"
#include "memo_file.h"
#include "table_paths.h"

#include <QFile>

namespace tavrin {

// A file that cannot be opened passes, so a table that does not exist yet can be written.
void ensureNotHeld(const QString& dbfPath) {
    native::OpenError error;
    const native::File existing = native::File::openForReading(dbfPath, error);
    if (existing.isOpen() && !existing.tryLockExclusive())
        throw Failure(FailureKind::AccessDenied,
                      "the table is in use: " + QFile::encodeName(dbfPath).toStdString());
}

native::File writeNewTable(const QString& dbfPath, NewTable table, bool lock) {
    ensureNotHeld(dbfPath);
    const dbf::Layout layout = dbf::buildLayout(table.fields, static_cast<std::uint32_t>(table.count));
    const QString fptPath = companionPath(dbfPath, QStringLiteral("fpt"));
    if (layout.memoColumns > 0) {
        std::string keep;
        native::OpenError error;
        const native::File old = native::File::openForReading(fptPath, error);
        // A failed read may leave part of the old memo file in keep; it is dropped so that
        // buildFpt() never builds on a fragment.
        if (old.isOpen() && !old.readAll(keep))
            keep.clear();
        std::vector<std::uint32_t> blocks;
        const std::string fpt = buildFpt(keep, table.memoTexts, blocks);
        const auto memoColumns = static_cast<std::size_t>(layout.memoColumns);
        for (std::size_t record = 0; record < static_cast<std::size_t>(table.count); ++record)
            for (const dbf::Column& column : layout.columns) {
                if (column.memoSlot < 0)
                    continue;
                // blocks runs record by record: with 2 memo columns, slot 1 of record 3 is entry 3
                // * 2 + 1 = 7.
                const std::string pointer = dbf::formatMemoPointer(
                    column, blocks[record * memoColumns + static_cast<std::size_t>(column.memoSlot)]);
                // The pointer overwrites exactly its own length, so later records keep their
                // offsets.
                table.records.replace(record * static_cast<std::size_t>(layout.recordLength) +
                                          static_cast<std::size_t>(column.offset),
                                      pointer.size(), pointer);
            }
        replaceFileContents(fptPath, fpt, false);
    }
    std::string bytes = layout.header;
    bytes += table.records;
    bytes += dbf::fileEnd;
    native::File file = replaceFileContents(dbfPath, bytes, lock);
    // Another reader refuses a memo file beside a table without memo fields, so stale ones go.
    if (layout.memoColumns == 0)
        native::removeFile(fptPath);
    native::removeFile(companionPath(dbfPath, QStringLiteral("dbt")));
    native::removeFile(companionPath(dbfPath, QStringLiteral("cdx")));
    return file;
}

} // namespace tavrin
