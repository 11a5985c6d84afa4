#include "checked_backup_set.h"

#include "backup_set.h"
#include "file_bytes.h"

#include "data/catalogue.h"
#include "data/failure.h"
#include "data/table_index.h"

namespace tavrin {

namespace {

bool isNumeric(FieldType type) {
    return type == FieldType::Numeric || type == FieldType::Float;
}

bool holdsCatalogueFields(const Table& table, const TableSchema& catalogue, bool orderFixed) {
    for (std::size_t position = 0; position < catalogue.fields.size(); ++position) {
        const FieldDef& wanted = catalogue.fields[position];
        const int found = table.fieldIndex(wanted.name);
        if (found < 0 || (orderFixed && found != static_cast<int>(position)))
            return false;
        const FieldType type = table.fields()[static_cast<std::size_t>(found)].type;
        if (isNumeric(type) != isNumeric(wanted.type) ||
            (type == FieldType::Memo) != (wanted.type == FieldType::Memo))
            return false;
    }
    return true;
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
        if (!holdsCatalogueFields(*table, spec->schema, member.fieldOrderFixed))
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
