#include "program_folder.h"

#include "catalogue.h"
#include "dbf/commit_journal.h"
#include "dbf/failure.h"
#include "dbf/table_set_commit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace tavrin {

namespace {

constexpr std::size_t MaxTableNameLength = 32;

bool isWorkNameByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '#';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Names Windows keeps for devices, whatever the extension: a table of that name could not be a file there.
bool isDeviceName(std::string_view name) {
    static constexpr std::array<std::string_view, 4> plain = {"con", "prn", "aux", "nul"};
    for (std::string_view device : plain)
        if (name == device)
            return true;
    return name.size() == 4 && (name.starts_with("com") || name.starts_with("lpt")) && isDigit(name[3]);
}

// "k" and two digits is a course code; only k01 ... k40 name a course teacher list, anything else is a
// code that went wrong on its way here and must not become a file.
bool isStrayCourseCode(std::string_view name) {
    return name.size() == 3 && name[0] == 'k' && isDigit(name[1]) && isDigit(name[2]) &&
           findTableSpec(name) == nullptr;
}

// Throws unless the name may become a file name in the folder.
void checkTableName(std::string_view name) {
    if (!isTableName(name))
        throw Failure(FailureKind::Other, "not a table name: \"" + std::string(name) + "\"");
}

std::vector<IndexTag> catalogueTags(std::string_view name) {
    const TableSpec* spec = findTableSpec(name);
    return spec ? spec->schema.tags : std::vector<IndexTag>{};
}

// A permanent table that lacks a field the catalogue gives it (damaged field names, or a foreign table under
// the name) is a damaged file as it is opened, before any function or screen reads it. Work tables take the
// fields of what they are copied from.
void checkCatalogueFields(const Table& table, std::string_view name) {
    const TableSpec* spec = findTableSpec(name);
    if (!spec || !spec->permanent)
        return;
    for (const FieldDef& field : spec->schema.fields)
        if (!table.hasField(field.name))
            throw Failure(FailureKind::DamagedFile, "the table lacks its field " + field.name + ": " +
                                                        QFile::encodeName(table.path()).toStdString());
}

QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

bool isTableName(std::string_view name) {
    if (findTableSpec(name))
        return true;
    bool valid =
        !name.empty() && name.size() <= MaxTableNameLength && !isDeviceName(name) && !isStrayCourseCode(name);
    for (char c : name)
        valid = valid && isWorkNameByte(c);
    return valid;
}

bool isTableFileName(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QString extension = fileName.mid(dot + 1).toLower();
    // An installed table may spell its memo or index extension in upper case; the table's own name is
    // always spelt as the program spells it. A character beyond Latin-1 turns into '?', never a name's.
    return (extension == u"dbf" || extension == u"fpt" || extension == u"dbt" || extension == u"cdx") &&
           isTableName(fileName.left(dot).toLatin1().toStdString());
}

bool isTemporaryTableFileName(const QString& fileName) {
    return commit_journal::isTemporaryTableFileName(fileName, isTableFileName);
}

void recoverInterruptedCommit(const QString& folderDir) {
    recoverInterruptedCommit(folderDir, isTableFileName);
}

ProgramFolder::ProgramFolder(QString dir) : dir_(std::move(dir)) {}

ProgramFolder::~ProgramFolder() {
    closeAll();
}

QString ProgramFolder::filePath(const QString& fileName) const {
    return QDir(dir_).filePath(fileName);
}

QString ProgramFolder::tablePath(std::string_view name) const {
    checkTableName(name);
    return filePath(latin1(name) + QStringLiteral(".dbf"));
}

bool ProgramFolder::tableExists(std::string_view name) const {
    return QFileInfo::exists(tablePath(name));
}

const TableSchema& ProgramFolder::schemaOf(std::string_view name) const {
    const TableSpec* spec = findTableSpec(name);
    if (!spec)
        throw Failure(FailureKind::Other, "table not in the catalogue: \"" + std::string(name) + "\"");
    return spec->schema;
}

Table& ProgramFolder::table(std::string_view name) {
    if (const auto found = open_.find(name); found != open_.end())
        return *found->second;
    const QString path = tablePath(name);
    auto opened = Table::open(path, catalogueTags(name));
    checkCatalogueFields(*opened, name);
    Table& result = *opened;
    open_.emplace(std::string(name), std::move(opened));
    return result;
}

bool ProgramFolder::isOpen(std::string_view name) const {
    return open_.find(name) != open_.end();
}

void ProgramFolder::close(std::string_view name) {
    if (const auto found = open_.find(name); found != open_.end())
        open_.erase(found);
}

void ProgramFolder::closeAll() {
    open_.clear();
}

Table& ProgramFolder::create(std::string_view name, const TableSchema& schema) {
    const QString path = tablePath(name);
    close(name);
    auto created = Table::create(path, schema);
    Table& result = *created;
    open_.emplace(std::string(name), std::move(created));
    return result;
}

Table& ProgramFolder::createFromCatalogue(std::string_view name) {
    return create(name, schemaOf(name));
}

namespace {

// Closing the target destroys its Table object, so a source that is that very object would be gone.
void checkNotItself(const std::map<std::string, std::unique_ptr<Table>, std::less<>>& open,
                    const Table& source, std::string_view target) {
    if (const auto found = open.find(target); found != open.end() && found->second.get() == &source)
        throw Failure(FailureKind::Other, "table copied onto itself: \"" + std::string(target) + "\"");
}

} // namespace

void ProgramFolder::copy(const Table& source, std::string_view target, const Table::CopyOptions& options) {
    const QString path = tablePath(target);
    checkNotItself(open_, source, target);
    close(target);
    source.copyTo(path, options);
}

void ProgramFolder::sort(const Table& source, std::string_view target,
                         const std::vector<std::string>& byFields) {
    const QString path = tablePath(target);
    checkNotItself(open_, source, target);
    close(target);
    source.sortTo(path, byFields);
}

Table& ProgramFolder::rewriteInTagOrder(std::string_view name, std::string_view tag) {
    const std::string workCopy = std::string(name) + "-";
    Table& source = table(name);
    Table::CopyOptions inTagOrder;
    inTagOrder.order = source.order(tag);
    copy(source, workCopy, inTagOrder);
    copy(table(workCopy), name);
    remove(workCopy);
    return table(name);
}

void ProgramFolder::remove(std::string_view name) {
    const QString path = tablePath(name);
    close(name);
    Table::remove(path);
}

std::vector<std::string> ProgramFolder::createMissingPermanentTables() {
    // Written whole under temporary names and put in place together: a crash leaves each table absent, to
    // be made at the next start, or complete; never a course catalogue short of courses that counts as
    // there for good.
    std::vector<std::string> created;
    TableSetCommit commit(*this);
    for (const TableSpec& spec : tableCatalogue()) {
        if (!spec.permanent || tableExists(spec.name))
            continue;
        Table& table = commit.stage(spec.name, spec.schema);
        if (spec.firstContents)
            table.appendRows(spec.firstContents());
        created.push_back(spec.name);
    }
    if (!created.empty())
        commit.commit();
    return created;
}

} // namespace tavrin
