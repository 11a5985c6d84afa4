#pragma once

#include "commit_journal.h"
#include "table_schema.h"

#include <QString>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

class Table;
class TableFolder;
struct NewTable;

// New contents for several tables of a folder, put in place as one: after commit() every staged
// table holds its new contents; a crash at any moment leaves either all of them as they were or all as
// staged (the start-up recovery finishes a commit whose journal was written).
//
// Each staged table is a whole new file under a temporary name in the folder ("items.<pid>-<n>.new.dbf",
// its memo and index files beside it), written without flushing. commit() flushes every new file, then
// the folder once; writes the journal "tavrin.jnl" naming the renames (and the old companion files the new
// tables do without), flushes it and the folder; makes the renames; flushes the folder; removes the journal.
class TableSetCommit {
  public:
    explicit TableSetCommit(TableFolder& folder);
    ~TableSetCommit(); // removes the staged files of a commit that was not made
    TableSetCommit(const TableSetCommit&) = delete;
    TableSetCommit& operator=(const TableSetCommit&) = delete;

    // A new table for `name`, written under a temporary name in the folder: empty, with the fields and tags
    // the folder gives that name (or the given schema). Fill it with the usual Table calls
    // (appendRows, appendFrom, setText, ...). Staging the same name twice is Failure(Other).
    Table& stage(std::string_view name);
    Table& stage(std::string_view name, const TableSchema& schema);
    // A staged copy of the table's present records (the table open in the folder, or its file), to be
    // changed with setText/setNumber/setDeleted/pack/... before commit.
    Table& stageCopy(std::string_view name);

    // Flushes every staged file (table, memo, index), writes the journal naming the renames, makes them,
    // removes the journal. The tables of the set that were open in the folder are closed first; the next
    // folder.table(name) opens the new file. References to those Table objects (and to the staged ones)
    // are invalid afterwards. A failure before the journal is written leaves every table as before and
    // throws the Failure; nothing half-done is left.
    void commit();

  private:
    struct Staged;
    Table& add(std::string_view name, NewTable contents, std::vector<IndexTag> tags);
    void removeStagedFiles();

    TableFolder& folder_;
    std::vector<std::unique_ptr<Staged>> staged_;
    bool journalWritten_ = false;
};

// Start-up: carries out a journal found in the folder to its end, then removes the temporary files of the
// folder's tables that no journal names (commit_journal::isTemporaryTableFileName). Called once by the
// start-up sequence before any table is opened.
void recoverInterruptedCommit(const QString& folderDir,
                              const commit_journal::TableFileNameTest& isTableFileName);

} // namespace tavrin
