/*
 * Opens, creates and removes table files, and answers simple questions about an open table. A
 * Record holds only a table pointer and a number and passes each read to its Table, which turns a
 * field name into a position and hands the work to Impl. open() and create() both end in
 * Impl::load(), which receives the open file descriptor. Index changes only mark the index stale
 * here or elsewhere in Impl; writeIndexFile() brings the ".cdx" up to date, at the latest from the
 * destructor.
 */
#include "table.h"

#include "atomic_file.h"
#include "failure.h"
#include "table_impl.h"
#include "table_index.h"
#include "table_paths.h"
#include "table_writer.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace tavrin {

// Failure details are byte strings, so the path is given in the 8-bit form that Qt uses for file
// names in system calls.
std::string Table::Impl::displayPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Must not return: requireTag() ends with this call and has no value to give back after it.
void Table::Impl::programmingError(const std::string& detail) {
    throw Failure(FailureKind::Other, detail);
}

// Changes ASCII letters only. The bytes of a multi-byte UTF-8 character are all 0x80 or above, so
// they pass through whole, and both sides of a comparison must go through here.
std::string Table::Impl::upperName(std::string_view utf8) {
    std::string result(utf8);
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

// Record numbers start at 1: a count of 3 gives 1, 2, 3. Records marked deleted are included.
std::vector<int> Table::Impl::storedOrder() const {
    std::vector<int> numbers(static_cast<std::size_t>(count));
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

// Field positions start at 0, unlike record numbers: three fields give 0, 1, 2.
std::vector<int> Table::Impl::allFields() const {
    std::vector<int> positions(fields.size());
    std::iota(positions.begin(), positions.end(), 0);
    return positions;
}

// The result is a position in index.tags(), valid only while that list keeps its order.
int Table::Impl::requireTag(std::string_view name) const {
    const std::string wanted = upperName(name);
    const std::vector<IndexTag>& tags = index.tags();
    for (std::size_t i = 0; i < tags.size(); ++i)
        if (upperName(tags[i].name) == wanted)
            return static_cast<int>(i);
    programmingError("no index tag " + std::string(name) + " on " + displayPath(path));
}

// The ".cdx" file is written when the table opens (if it disagrees with the records), after every whole-file
// change and when the table closes with keys changed since. It is not rewritten on every key write: that
// would double the cost of the writes that timetable generation makes by the thousand. A crash in between
// leaves a stale file, which the check at the next open finds (the key hash and the orders are compared with
// the records) and rewrites, so the file is never believed when it is wrong.
void Table::Impl::writeIndexFile() {
    if (index.empty())
        return;
    // A staged table only notes that its index file is due; startFlushStaged() writes it with the
    // rest of the commit's files.
    if (staged) {
        index.markStale();
        return;
    }
    // The index is marked written only after the refresh returns, so an exception on the way
    // leaves it stale and a later call tries again.
    table_index::refreshIndexFile(companionPath(path, QStringLiteral("cdx")), index.indexFileContents());
    index.markWritten();
}

// NaN has to be caught first: it compares false with both limits, so std::clamp would hand it back
// and the cast would be undefined. Otherwise 3e9 gives 2147483647 and -2.7 gives -2.
int clampedInt(double number) {
    if (std::isnan(number))
        return 0;
    return static_cast<int>(std::clamp(number, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

// ---- Record -----------------------------------------------------------------------------------------------

bool Record::exists() const {
    // Compared with the table's present count at each call, so a Record made for the next free
    // number starts to exist once a record is appended. The Record must not outlive its table.
    return number_ >= 1 && number_ <= table_->recordCount();
}
bool Record::deleted() const {
    return table_->isDeleted(number_);
}
std::string Record::text(std::string_view field) const {
    return table_->text(number_, field);
}
std::string Record::text(int fieldIndex) const {
    return table_->text(number_, fieldIndex);
}
double Record::number(std::string_view field) const {
    return table_->number(number_, field);
}
double Record::number(int fieldIndex) const {
    return table_->number(number_, fieldIndex);
}
int Record::integer(std::string_view field) const {
    return clampedInt(table_->number(number_, field));
}
int Record::integer(int fieldIndex) const {
    return clampedInt(table_->number(number_, fieldIndex));
}

// ---- Table ------------------------------------------------------------------------------------------------

Table::Table(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The file inside Impl is closed after this body has run, so the table's lock is still held while
// the index file is written.
Table::~Table() {
    if (impl_ && impl_->index.stale()) {
        try {
            impl_->writeIndexFile();
        } catch (...) {
            // Closing never fails; the next open finds the stale index file and rewrites it.
        }
    }
}

std::unique_ptr<Table> Table::open(const QString& dbfPath, std::vector<IndexTag> tags) {
    native::OpenError error;
    native::File file = native::File::openForUpdate(dbfPath, error);
    if (!file.isOpen()) {
        // A file that may not be written, or a medium that cannot be, is no conflict with another copy.
        if (error == native::OpenError::Denied || error == native::OpenError::NoRoom)
            throw Failure(FailureKind::DiskFullOrReadOnly,
                          "cannot open the table for writing: " + Impl::displayPath(dbfPath));
        throw Failure(FailureKind::DamagedFile,
                      error == native::OpenError::Missing
                          ? "the table file is missing: " + Impl::displayPath(dbfPath)
                          : "cannot open the table file: " + Impl::displayPath(dbfPath));
    }
    // The lock is taken before load() reads anything, so the records cannot be read while another
    // holder is changing them. On failure the local file object closes the descriptor.
    if (!file.tryLockExclusive())
        throw Failure(FailureKind::AccessDenied, "the table is in use: " + Impl::displayPath(dbfPath));
    // Moving the file keeps the same descriptor open, and the lock with it, for as long as Impl
    // lives.
    return std::unique_ptr<Table>(new Table(Impl::load(dbfPath, std::move(file), std::move(tags))));
}

// The descriptor from writeNewTable() goes straight to load(), without opening the file again by
// name. The tags are given to load(), not to the new table's contents.
std::unique_ptr<Table> Table::create(const QString& dbfPath, const TableSchema& schema) {
    NewTable table;
    table.fields = schema.fields;
    native::File file = writeNewTable(dbfPath, std::move(table), true);
    return std::unique_ptr<Table>(new Table(Impl::load(dbfPath, std::move(file), schema.tags)));
}

void Table::remove(const QString& dbfPath) {
    // Comes first, so that nothing has been deleted when it throws.
    ensureNotHeld(dbfPath);
    for (const QString& extension : {QStringLiteral("fpt"), QStringLiteral("dbt"), QStringLiteral("cdx")})
        native::removeFile(companionPath(dbfPath, extension));
    if (!native::removeFile(dbfPath))
        throwWriteFailure(dbfPath, "cannot remove the table file");
}

const QString& Table::path() const {
    return impl_->path;
}
const std::vector<FieldDef>& Table::fields() const {
    return impl_->fields;
}
const std::vector<IndexTag>& Table::tags() const {
    return impl_->index.tags();
}
TableSchema Table::schema() const {
    return {impl_->fields, impl_->index.tags()};
}
int Table::fieldIndex(std::string_view field) const {
    return impl_->findField(field);
}
int Table::fieldWidth(std::string_view field) const {
    return impl_->fields[static_cast<std::size_t>(impl_->requireField(field))].width;
}
int Table::recordCount() const {
    return impl_->count;
}

// Looks the name up on every call; a loop over many records should find the position once and use
// the overload that takes it, as sum() does.
std::string Table::text(int number, std::string_view field) const {
    return impl_->text(number, impl_->requireField(field));
}
std::string Table::text(int number, int fieldIndex) const {
    return impl_->text(number, fieldIndex);
}
double Table::number(int number, std::string_view field) const {
    return impl_->number(number, impl_->requireField(field));
}
double Table::number(int number, int fieldIndex) const {
    return impl_->number(number, fieldIndex);
}
bool Table::isDeleted(int number) const {
    // The existence test must stay in front: for number 0 or one past the end, recordStart() would
    // point outside the records. The mark is the first byte of a record.
    return impl_->exists(number) && impl_->records[impl_->recordStart(number)] == dbf::deletedMark;
}

// Records marked deleted count too, unless the predicate tests deleted() itself. An empty
// predicate must not be called, since an empty std::function throws.
int Table::count(const RecordPredicate& predicate) const {
    if (!predicate)
        return impl_->count;
    int matching = 0;
    for (int number = 1; number <= impl_->count; ++number)
        if (predicate(record(number)))
            ++matching;
    return matching;
}

double Table::sum(std::string_view field, const RecordPredicate& predicate) const {
    // Found before the loop, so an unknown field throws even when the table has no records.
    const int index = impl_->requireField(field);
    double total = 0;
    for (int number = 1; number <= impl_->count; ++number)
        if (!predicate || predicate(record(number)))
            total += impl_->number(number, index);
    return total;
}

} // namespace tavrin
