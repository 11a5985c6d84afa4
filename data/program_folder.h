#pragma once

#include "dbf/table.h"
#include "dbf/table_folder.h"

#include <QString>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tavrin {

// The program's working folder and the tables open in it. A table is open at most once in the program:
// table() opens it on first use and hands out the same object until it is closed. Table names are checked
// before they become file names: catalogue names, the course teacher lists k01 ... k40, and work names
// of lower-case letters, digits and "_-#" only (at most 32 bytes; not a Windows device name such as
// "con"; not a stray course code such as "k41"); anything else, a slash, a dot, a drive, upper case, is
// Failure(Other). A course code read from data goes through courseTeacherListName() first.
class ProgramFolder final : public TableFolder {
  public:
    explicit ProgramFolder(QString dir);
    ~ProgramFolder() override;
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const QString& dir() const override { return dir_; }
    // Path of a file in the folder ("MAIN.JPG").
    QString filePath(const QString& fileName) const;
    // Path of a table's ".dbf" file.
    QString tablePath(std::string_view name) const override;
    bool tableExists(std::string_view name) const;

    // The catalogue's fields and tags for that name; a name not in the catalogue is Failure(Other).
    const TableSchema& schemaOf(std::string_view name) const override;

    // The open table of that name (opened with the catalogue's index tags when not open yet).
    Table& table(std::string_view name) override;
    bool isOpen(std::string_view name) const;
    void close(std::string_view name) override;
    void closeAll();

    // Writes a new empty table (closing and replacing any table of that name) and returns it open.
    Table& create(std::string_view name, const TableSchema& schema);
    // The same with the catalogue's fields and tags for that name.
    Table& createFromCatalogue(std::string_view name);
    // Copy or sort into a table of the folder, closing the target first when it is open. A source that is
    // the open target itself is Failure(Other).
    void copy(const Table& source, std::string_view target, const Table::CopyOptions& options = {});
    void sort(const Table& source, std::string_view target, const std::vector<std::string>& byFields);
    // Rewrites a table so that its stored order is the order of one of its index tags (equal keys keep
    // their order). The records go through the work table "<name>-" and each copy replaces its target in
    // one rename, so a crash leaves the old or the rewritten table; the work table is removed afterwards.
    // Returns the table open again, its index built for the new file.
    Table& rewriteInTagOrder(std::string_view name, std::string_view tag);
    // Deletes a table's files without asking (closing it first).
    void remove(std::string_view name);

    // Creates every permanent table of the catalogue that is missing, with its first contents, all put in
    // place as one commit; none is left open. Existing tables are never touched. Returns the names created,
    // in catalogue order.
    std::vector<std::string> createMissingPermanentTables();

  private:
    QString dir_;
    std::map<std::string, std::unique_ptr<Table>, std::less<>> open_;
};

// Whether a name may be a table's name in the folder (the check above, without the failure).
bool isTableName(std::string_view name);
// Whether a file name is that of a table of the folder ("pckb3.dbf") or of its memo or index file
// ("kbhelp.fpt", "pckb3.cdx").
bool isTableFileName(const QString& fileName);
// Whether a file name is one that the table engine gives a table file, memo or index of the folder while
// it writes it whole, before the rename that puts it in place: "pckb3.12-3.new.dbf" staged by a commit,
// "pckb3.cdx.12-3.new" of a rewrite. Nothing else in the folder is the program's to remove at start-up.
bool isTemporaryTableFileName(const QString& fileName);
// Start-up: finishes the commit that a journal in the folder stands for and removes the temporary files of
// the folder's tables. Called once by the start-up sequence before any table is opened.
void recoverInterruptedCommit(const QString& folderDir);

} // namespace tavrin
