#pragma once

#include "table_schema.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

class Table;
class TableSetCommit;
struct NewTable;
namespace native {
class File;
}

// A table number as an int, the one way every reader converts one: the whole part, held to int's range (a
// wide N field or a binary field of an installed table may hold more than an int, and converting such a
// double is undefined); a number that is not a number at all reads 0.
int clampedInt(double number);

// A read-only view of one record of an open table, handed to predicates and used for reading. Record
// number 0 (or any number past the end) is "no record": every field reads as its blank value.
class Record {
  public:
    Record(const Table& table, int number) : table_(&table), number_(number) {}

    int number() const { return number_; }
    bool exists() const;
    bool deleted() const;
    // Raw field bytes, exactly the field's width (GBK, filled with blanks). Memo fields: the memo text.
    std::string text(std::string_view field) const;
    std::string text(int fieldIndex) const;
    double number(std::string_view field) const;
    double number(int fieldIndex) const;
    int integer(std::string_view field) const;
    int integer(int fieldIndex) const;

  private:
    const Table* table_;
    int number_;
};

using RecordPredicate = std::function<bool(const Record&)>;

// One table file (".dbf", with ".fpt" memo and ".cdx" index beside it) held open and locked. Records are
// numbered from 1 in stored order. Every change is written through to the file at once; whole-file changes
// (pack, empty) write a new file and rename it into place, so a crash leaves the old or the new table.
//
// Field names are UTF-8 and compared ignoring ASCII letter case. Asking for a field the table does not have
// is a programming error and throws Failure(Other).
class Table {
  public:
    // Opens an existing table file and locks it. Throws Failure(AccessDenied) when another holder has the
    // lock, Failure(DiskFullOrReadOnly) when the file or its medium cannot be written, Failure(DamagedFile)
    // when it cannot be parsed or is no regular file (also for a missing file). `tags` are the index tags the
    // caller keeps for the table; the ".cdx" beside it is checked against the records and rewritten when
    // missing, stale or foreign.
    static std::unique_ptr<Table> open(const QString& dbfPath, std::vector<IndexTag> tags = {});
    // Writes a new empty table file (replacing any file of that name atomically) and opens it.
    static std::unique_ptr<Table> create(const QString& dbfPath, const TableSchema& schema);

    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const QString& path() const;
    const std::vector<FieldDef>& fields() const;
    const std::vector<IndexTag>& tags() const;
    TableSchema schema() const;
    // Position of a field (0-based), or -1 when the table has no such field.
    int fieldIndex(std::string_view field) const;
    bool hasField(std::string_view field) const { return fieldIndex(field) >= 0; }
    // Width of a field in bytes; a field the table lacks is Failure(Other).
    int fieldWidth(std::string_view field) const;

    int recordCount() const;
    Record record(int number) const { return Record(*this, number); }

    // Reading; number 0 or past the end reads blank values.
    std::string text(int number, std::string_view field) const;
    std::string text(int number, int fieldIndex) const;
    double number(int number, std::string_view field) const;
    double number(int number, int fieldIndex) const;
    bool isDeleted(int number) const;

    // Writing; each call writes the record to the file. Text is cut at a whole character and filled to the
    // width; a number is written right-aligned with the field's decimals (a value too wide for the field is
    // Failure(Other)). Number 0 or past the end does nothing.
    void setText(int number, std::string_view field, std::string_view gbkValue);
    void setText(int number, int fieldIndex, std::string_view gbkValue);
    void setNumber(int number, std::string_view field, double value);
    void setNumber(int number, int fieldIndex, double value);
    void setDeleted(int number, bool deleted);
    // Marks (or unmarks) every record that satisfies the predicate; returns how many.
    int setDeletedWhere(const RecordPredicate& predicate, bool deleted);

    // Appends a record with every field blank and returns its number.
    int appendBlank();
    // Appends one record per row in one write: a row holds the values of the first fields in field order
    // (GBK text, numbers as their digits; fields past the row's end stay blank), each taken as setText()
    // takes it. Returns the number of the first new record, 0 when there are no rows.
    int appendRows(const std::vector<std::vector<std::string>>& rows);
    // Appends one record per record of `source` that satisfies the predicate (all when empty), in stored
    // order of the source, filling the fields whose names agree; other fields stay blank. Returns the count.
    int appendFrom(const Table& source, const RecordPredicate& predicate = {});

    // Removes marked records, the rest keep stored order. Atomic rewrite (a table staged for a commit is
    // rewritten in its new file, which the commit puts in place).
    void pack();
    // Removes every record. Atomic rewrite, as pack().
    void empty();

    // Stored order (1..count), or the order of an index tag.
    std::vector<int> order(std::string_view tag = {}) const;
    // First record number, in the given order, that satisfies the predicate; 0 when none.
    int locate(const RecordPredicate& predicate, std::string_view tag = {}) const;
    // First record in the tag's order whose key equals `gbkKey` (exact comparison, trailing blanks
    // ignored); 0 when none.
    int seek(std::string_view tag, std::string_view gbkKey) const;
    int count(const RecordPredicate& predicate = {}) const;
    double sum(std::string_view field, const RecordPredicate& predicate = {}) const;

    // Writes the records that satisfy the predicate, in the given order (stored order when empty), to a
    // new table file replacing any file of that name atomically. `fieldNames` empty means all fields.
    // `withRecords` false writes the structure only. The target must not be open.
    struct CopyOptions {
        std::vector<std::string> fieldNames;
        RecordPredicate predicate;
        std::vector<int> order;
        bool withRecords = true;
    };
    void copyTo(const QString& targetDbfPath, const CopyOptions& options) const;
    void copyTo(const QString& targetDbfPath) const { copyTo(targetDbfPath, CopyOptions{}); }
    // Writes all records ordered ascending by the listed fields (byte order for text, numeric order for
    // numbers; equal keys keep stored order) to a new table file. The target must not be open.
    void sortTo(const QString& targetDbfPath, const std::vector<std::string>& byFields) const;

    // Removes a table file and its memo and index files, without asking. Missing files are no error. The
    // table must not be open.
    static void remove(const QString& dbfPath);

    struct Impl;

  private:
    friend class TableSetCommit;
    // A new table of a multi-table commit, written whole into `file` (open at `dbfPath`, its memo file
    // beside it) and not flushed: its writes are plain writes, its index file is written by
    // startFlushStaged().
    static std::unique_ptr<Table> createStaged(const QString& dbfPath, native::File file, NewTable contents,
                                               std::vector<IndexTag> tags);
    // Every record (deletion marks and memo texts included) as the contents of a new table.
    NewTable contents() const;
    // Writes the index file of a staged table and starts writing its table, memo and index files to the
    // disk; finishFlushStaged() waits until they are there. A commit starts every file of its set before it
    // waits for the first, so that the disk takes them together.
    void startFlushStaged();
    void finishFlushStaged();

    explicit Table(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace tavrin
