#include "checked_backup_set.h"

#include "backup_set.h"
#include "file_bytes.h"

#include "data/catalogue.h"
#include "data/table_names.h"
#include "dbf/failure.h"
#include "dbf/table_index.h"

namespace tavrin {

namespace {

// The table holds the catalogue's fields and no others, each of the catalogue's type, width and decimals,
// and in the catalogue's positions where the program walks the fields by position. A narrower field would
// cut every value written to it from then on (a teacher field of 4 bytes keeps half a name), a wider one
// would hold names that the other tables cannot, and a field more would shift the fields walked by count.
bool holdsCatalogueFields(const Table& table, const TableSchema& catalogue, bool orderFixed) {
    if (table.fields().size() != catalogue.fields.size())
        return false;
    for (std::size_t position = 0; position < catalogue.fields.size(); ++position) {
        const FieldDef& wanted = catalogue.fields[position];
        const int found = table.fieldIndex(wanted.name);
        if (found < 0 || (orderFixed && found != static_cast<int>(position)))
            return false;
        const FieldDef& field = table.fields()[static_cast<std::size_t>(found)];
        if (field.type != wanted.type || field.width != wanted.width || field.decimals != wanted.decimals)
            return false;
    }
    return true;
}

// Whether the program can go on with the backup of the table as its own. Initialisation needs every record
// of the course catalogue: the register's empty choice and the courses.
bool usable(const Table& table, const TableSchema& catalogue, const BackupSetMember& member) {
    if (!holdsCatalogueFields(table, catalogue, member.fieldOrderFixed))
        return false;
    return member.table != tables::CourseCatalogue ||
           table.recordCount() == static_cast<int>(courseCodes().size()) + 1;
}

} // namespace

std::unique_ptr<CheckedBackupSet> CheckedBackupSet::check(const QString& folder) {
    // Every file must be there before any is read: a set missing one is refused as it is.
    std::map<QString, QString> found;
    for (const QString& name : backupFileNames()) {
        const std::optional<QString> path = findBackupFile(folder, name);
        if (!path)
            return nullptr;
        found[name] = *path;
    }
    std::unique_ptr<CheckedBackupSet> set(new CheckedBackupSet);
    if (!set->work_.isValid())
        throw Failure(FailureKind::Other, "no temporary folder to check the backup set in");
    for (const BackupSetMember& member : backupSetByNumber()) {
        const TableSpec* spec = findTableSpec(member.table);
        const QString copy = set->work_.filePath(QString::fromLatin1(member.table) + QStringLiteral(".dbf"));
        writeNewFileBytes(copy, readFileBytes(found[backupTableFileName(member)]));
        std::unique_ptr<Table> table;
        try {
            table = Table::open(copy);
        } catch (const Failure& failure) {
            if (failure.kind() == FailureKind::DamagedFile)
                return nullptr; // not a table: the set is not the backup it should be
            throw;
        }
        if (!usable(*table, spec->schema, member))
            return nullptr;
        if (member.withIndex &&
            table_index::classifyIndexFile(readFileBytes(found[backupIndexFileName(member)]),
                                           spec->schema.tags) == table_index::IndexFileKind::Unusable)
            return nullptr;
        set->tables_.emplace(member.table, std::move(table));
    }
    return set;
}

const Table& CheckedBackupSet::table(std::string_view name) const {
    const auto found = tables_.find(name);
    if (found == tables_.end())
        throw Failure(FailureKind::Other, "no table " + std::string(name) + " in the backup set");
    return *found->second;
}

} // namespace tavrin
