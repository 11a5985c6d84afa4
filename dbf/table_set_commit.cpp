#include "table_set_commit.h"

#include "atomic_file.h"
#include "commit_journal.h"
#include "failure.h"
#include "native_file.h"
#include "table.h"
#include "table_folder.h"
#include "table_paths.h"
#include "table_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tavrin {

namespace {

QString nameInFolder(const QString& path) {
    return QFileInfo(path).fileName();
}

std::string displayPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

struct TableSetCommit::Staged {
    std::string name;
    QString path; // the new ".dbf" under its temporary name
    bool withMemo = false;
    bool withIndex = false;
    std::unique_ptr<Table> table;

    QString companion(const char* extension) const {
        return companionPath(path, QString::fromLatin1(extension));
    }
};

TableSetCommit::TableSetCommit(TableFolder& folder) : folder_(folder) {}

TableSetCommit::~TableSetCommit() {
    // Once the journal is written the new files belong to it: the next start-up puts them in place.
    if (!journalWritten_)
        removeStagedFiles();
}

Table& TableSetCommit::stage(std::string_view name) {
    return stage(name, folder_.schemaOf(name));
}

Table& TableSetCommit::stage(std::string_view name, const TableSchema& schema) {
    NewTable contents;
    contents.fields = schema.fields;
    return add(name, std::move(contents), schema.tags);
}

Table& TableSetCommit::stageCopy(std::string_view name) {
    const Table& source = folder_.table(name);
    return add(name, source.contents(), source.tags());
}

Table& TableSetCommit::add(std::string_view name, NewTable contents, std::vector<IndexTag> tags) {
    if (journalWritten_)
        throw Failure(FailureKind::Other, "a table staged after the commit: \"" + std::string(name) + "\"");
    if (std::any_of(staged_.begin(), staged_.end(), [&](const auto& staged) { return staged->name == name; }))
        throw Failure(FailureKind::Other, "a table staged twice: \"" + std::string(name) + "\"");
    const QString target = folder_.tablePath(name); // checks the name before it becomes a file name
    auto staged = std::make_unique<Staged>();
    staged->name = std::string(name);
    staged->withMemo = std::any_of(contents.fields.begin(), contents.fields.end(),
                                   [](const FieldDef& field) { return field.type == FieldType::Memo; });
    staged->withIndex = !tags.empty();
    native::OpenError error;
    const QString base = target.left(target.size() - 4); // without ".dbf"
    native::File file = native::createTemporary(
        [&](const QString& mark) { return base + mark + QStringLiteral(".dbf"); }, staged->path, error);
    if (!file.isOpen())
        throwWriteFailure(target, "cannot create a new table file for");
    // Listed before it is written, so that a failure while writing it still removes its files.
    Staged& added = *staged_.emplace_back(std::move(staged));
    added.table = Table::createStaged(added.path, std::move(file), std::move(contents), std::move(tags));
    return *added.table;
}

void TableSetCommit::commit() {
    if (journalWritten_)
        throw Failure(FailureKind::Other, "a table set committed twice");
    // 1. Every new file whole on the disk.
    for (const auto& staged : staged_)
        staged->table->startFlushStaged();
    for (const auto& staged : staged_)
        staged->table->finishFlushStaged();

    // 2. The renames, and the old companions the new tables do without. The folder's own objects of the
    //    set's tables are closed; another holder of one of them refuses the commit.
    commit_journal::Journal journal;
    const auto put = [&](const QString& from, const QString& to) {
        journal.renames.emplace_back(nameInFolder(from), nameInFolder(to));
    };
    const auto removeIfPresent = [&](const QString& path) {
        if (native::exists(path))
            journal.removals.push_back(nameInFolder(path));
    };
    for (const auto& staged : staged_) {
        const QString target = folder_.tablePath(staged->name);
        folder_.close(staged->name);
        ensureNotHeld(target);
        staged->table.reset();
        const QString targetMemo = companionPath(target, QStringLiteral("fpt"));
        const QString targetIndex = companionPath(target, QStringLiteral("cdx"));
        if (staged->withMemo)
            put(staged->companion("fpt"), targetMemo);
        else
            removeIfPresent(targetMemo);
        removeIfPresent(companionPath(target, QStringLiteral("dbt")));
        if (staged->withIndex)
            put(staged->companion("cdx"), targetIndex);
        else
            removeIfPresent(targetIndex);
        put(staged->path, target);
    }

    // 3. The journal, whole on the disk with the names of the new files, before the first rename. Until it
    //    is, nothing stands for the commit: a failure on the way removes the journal with the new files.
    const QString journalPath = QDir(folder_.dir()).filePath(commit_journal::fileName());
    native::OpenError error;
    native::File file = native::File::createExclusive(journalPath, error);
    if (!file.isOpen()) {
        if (error == native::OpenError::Other && native::exists(journalPath))
            throw Failure(FailureKind::Other,
                          "the journal of an unfinished commit is in the way: " + displayPath(journalPath));
        throwWriteFailure(journalPath, "cannot create the commit journal");
    }
    try {
        if (!file.writeAt(0, commit_journal::format(journal)) || !file.sync() ||
            !native::syncFolder(folder_.dir()))
            throwWriteFailure(journalPath, "cannot write the commit journal");
    } catch (...) {
        file.close();
        // A journal that cannot be removed may stand for the commit at the next start: its files stay.
        journalWritten_ = !native::removeFile(journalPath);
        throw;
    }
    file.close();
    journalWritten_ = true;

    // 4. The renames, made durable before the journal goes. A failure here leaves the journal, which the
    //    next start-up carries out.
    commit_journal::carryOut(folder_.dir(), journal);
    if (!native::removeFile(journalPath))
        throwWriteFailure(journalPath, "cannot remove the commit journal");
    staged_.clear();
}

void TableSetCommit::removeStagedFiles() {
    for (const auto& staged : staged_) {
        staged->table.reset();
        native::removeFile(staged->companion("fpt"));
        native::removeFile(staged->companion("cdx"));
        native::removeFile(staged->path);
    }
    staged_.clear();
}

void recoverInterruptedCommit(const QString& folderDir,
                              const commit_journal::TableFileNameTest& isTableFileName) {
    const QDir folder(folderDir);
    const QString journalPath = folder.filePath(commit_journal::fileName());
    native::OpenError error;
    const native::File file = native::File::openForReading(journalPath, error);
    if (file.isOpen()) {
        std::string bytes;
        if (!file.readAll(bytes))
            throw Failure(FailureKind::DamagedFile,
                          "cannot read the commit journal: " + displayPath(journalPath));
        // A torn journal was being written when the program stopped: no rename had begun.
        if (const std::optional<commit_journal::Journal> journal =
                commit_journal::parse(bytes, isTableFileName))
            commit_journal::carryOut(folderDir, *journal);
        if (!native::removeFile(journalPath))
            throwWriteFailure(journalPath, "cannot remove the commit journal");
    } else if (error == native::OpenError::Denied) {
        throw Failure(FailureKind::DiskFullOrReadOnly,
                      "cannot read the commit journal: " + displayPath(journalPath));
    } else if (error != native::OpenError::Missing) {
        throw Failure(FailureKind::DamagedFile,
                      "the commit journal is not a file: " + displayPath(journalPath));
    }

    // What is left of rewrites and commits that never reached their journal; a file of the folder's owner
    // that only looks like one (notes.2024-1.new.doc) stays.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
        if (commit_journal::isTemporaryTableFileName(name, isTableFileName) &&
            !native::removeFile(folder.filePath(name)))
            throwWriteFailure(folder.filePath(name), "cannot remove a temporary file");
}

} // namespace tavrin
