// The new tables of a multi-table commit: written whole without flushing, then flushed together.

#include "atomic_file.h"
#include "table_impl.h"
#include "table_paths.h"

namespace tavrin {

std::unique_ptr<Table> Table::createStaged(const QString& dbfPath, native::File file, NewTable contents,
                                           std::vector<IndexTag> tags) {
    // No old memo is passed on: no old table stands under this temporary name whose blocks must
    // stay readable.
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

// First half of the flush. commit() calls this for every staged table before it waits for one, so
// that the disk can work on all the files together. The index file is written here and not in
// createStaged(), because the rows and keys written in between still change the orders.
void Table::startFlushStaged() {
    Impl& impl = *impl_;
    if (!impl.index.empty()) {
        const QString cdxPath = companionPath(impl.path, QStringLiteral("cdx"));
        native::removeFile(cdxPath);
        impl.stagedIndex = native::File::createExclusive(cdxPath);
        if (!impl.stagedIndex.isOpen() || !impl.stagedIndex.writeAt(0, impl.index.indexFileContents()))
            throwWriteFailure(cdxPath, "cannot write the new index file");
        impl.index.markWritten();
        impl.stagedIndex.startWriteback();
    }
    if (impl.layout.memoColumns > 0) {
        native::OpenError error;
        // A failed open is not reported here: finishFlushStaged() opens the memo again and throws
        // if it cannot.
        native::File::openForReading(impl.memo.path(), error).startWriteback();
    }
    impl.file.startWriteback();
}

// Second half, to be called after startFlushStaged(), which leaves stagedIndex open for it. A file
// that is not open counts as a failed flush, so commit() does not reach its journal with a file
// missing.
void Table::finishFlushStaged() {
    Impl& impl = *impl_;
    const auto sync = [](const native::File& file, const QString& path) {
        if (!file.isOpen() || !file.sync())
            throwWriteFailure(path, "cannot flush the new file");
    };
    if (!impl.index.empty()) {
        sync(impl.stagedIndex, companionPath(impl.path, QStringLiteral("cdx")));
        impl.stagedIndex.close();
    }
    if (impl.layout.memoColumns > 0) {
        native::OpenError error;
        // Opened for update although nothing is written, since Windows flushes a file only through
        // a handle with write access.
        sync(native::File::openForUpdate(impl.memo.path(), error), impl.memo.path());
    }
    sync(impl.file, impl.path);
}

} // namespace tavrin
