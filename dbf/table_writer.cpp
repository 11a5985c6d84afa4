/*
 * Turns a table held in memory into the bytes of its files and puts them in place of an existing
 * table. newTableFiles() only builds bytes, so staging can use it for files under temporary names.
 * writeNewTable() does the whole replacement: it checks for another holder, reads the old memo,
 * builds both files, replaces the memo and then the table, and clears old companions last.
 */
#include "table_writer.h"

#include "atomic_file.h"
#include "dbf_format.h"
#include "failure.h"
#include "memo_file.h"
#include "table_paths.h"

#include <QFile>

#include <algorithm>

namespace tavrin {

// A table that is missing or cannot be opened passes: only a file that opens and then refuses the
// lock counts as held.
void ensureNotHeld(const QString& dbfPath) {
    native::OpenError error;
    const native::File existing = native::File::openForReading(dbfPath, error);
    if (existing.isOpen() && !existing.tryLockExclusive())
        throw Failure(FailureKind::AccessDenied,
                      "the table is in use: " + QFile::encodeName(dbfPath).toStdString());
}

NewTableFiles newTableFiles(NewTable table, std::string_view keptMemo) {
    const dbf::Layout layout = dbf::buildLayout(table.fields, static_cast<std::uint32_t>(table.count));
    NewTableFiles files;
    if (layout.memoColumns > 0) {
        std::vector<std::uint32_t> blocks;
        files.fpt = buildFpt(keptMemo, table.memoTexts, blocks);
        const auto memoColumns = static_cast<std::size_t>(layout.memoColumns);
        for (std::size_t record = 0; record < static_cast<std::size_t>(table.count); ++record)
            for (const dbf::Column& column : layout.columns) {
                if (column.memoSlot < 0)
                    continue;
                // Blocks run record by record, as memoTexts does. With 2 memo fields, slot 1 of
                // the fourth record (record == 3) is blocks[3 * 2 + 1], the eighth block.
                const std::string pointer = dbf::formatMemoPointer(
                    column, blocks[record * memoColumns + static_cast<std::size_t>(column.memoSlot)]);
                // As many bytes are put in as are taken out, so the offsets of later fields and
                // records hold.
                table.records.replace(record * static_cast<std::size_t>(layout.recordLength) +
                                          static_cast<std::size_t>(column.offset),
                                      pointer.size(), pointer);
            }
    }
    files.dbf = layout.header;
    files.dbf += table.records;
    files.dbf += dbf::fileEnd;
    return files;
}

native::File writeNewTable(const QString& dbfPath, NewTable table, bool lock) {
    ensureNotHeld(dbfPath);
    const QString fptPath = companionPath(dbfPath, QStringLiteral("fpt"));
    std::string keep;
    if (std::any_of(table.fields.begin(), table.fields.end(),
                    [](const FieldDef& field) { return field.type == FieldType::Memo; })) {
        native::OpenError error;
        const native::File old = native::File::openForReading(fptPath, error);
        // A failed read may leave part of the old memo in `keep`; the new memo then starts without
        // old blocks.
        if (old.isOpen() && !old.readAll(keep))
            keep.clear();
    }
    const NewTableFiles files = newTableFiles(std::move(table), keep);
    if (files.fpt)
        replaceFileContents(fptPath, *files.fpt, false);
    native::File file = replaceFileContents(dbfPath, files.dbf, lock);
    // Another reader refuses a memo file beside a table without memo fields, so stale ones go.
    if (!files.fpt)
        native::removeFile(fptPath);
    // These go only after the new table is in place. The old index orders the old records, so it
    // must not stay beside the new ones.
    native::removeFile(companionPath(dbfPath, QStringLiteral("dbt")));
    native::removeFile(companionPath(dbfPath, QStringLiteral("cdx")));
    return file;
}

} // namespace tavrin
