#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The journal of a multi-table commit: the file "tavrin.jnl" in the tables' folder, present from the
// moment every new file of the commit is on the disk until its renames are made. It is text:
//
//     TAVRIN-COMMIT 1
//     rename <temporary file> <table file>      (one line per new file: table, memo, index)
//     remove <table file>                       (an old companion file the new table does without)
//     end <hash of the lines above, 16 hex digits>
//
// Names are file names in the folder, never paths. A journal without its end line or with the wrong hash
// was torn while it was written, before any rename began: it stands for nothing and is removed.
namespace tavrin::commit_journal {

struct Journal {
    std::vector<std::pair<QString, QString>> renames; // temporary file -> table file
    std::vector<QString> removals;
};

// Whether a file name is that of a table, memo or index file of the folder: the folder knows its names.
using TableFileNameTest = std::function<bool(const QString& fileName)>;
// Whether a file name is one that the engine gives such a file while it writes it whole, before the rename
// that puts it in place: "items.12-3.new.dbf" staged by a commit, "items.cdx.12-3.new" of a rewrite.
bool isTemporaryTableFileName(const QString& fileName, const TableFileNameTest& isTableFileName);

QString fileName();
std::string format(const Journal& journal);
// The journal the bytes hold; nothing when they are torn. Throws Failure(DamagedFile) for a whole journal
// that names anything but a temporary file of a table, memo or index to rename (isTemporaryTableFileName),
// and table, memo and index files (isTableFileName) as targets.
std::optional<Journal> parse(std::string_view bytes, const TableFileNameTest& isTableFileName);
// Makes the renames not made yet (a temporary file still present) and the removals, then flushes the
// folder. Carrying out a journal twice does no harm.
void carryOut(const QString& folderDir, const Journal& journal);

} // namespace tavrin::commit_journal
