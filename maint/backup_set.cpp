/*
 * Defines the backup set in one static list and derives the file names from it, so writing and
 * searching agree on them. backupSet() gives the writing order and backupSetByNumber() the numeric
 * one. On disk, findBackupFile() tries the exact name first and falls back to spellingsOf() for
 * names in another letter case.
 */
#include "backup_set.h"
#include "data/table_names.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace tavrin {

// The first entry must stay number 1: writeBackupSet() takes the front member's table file as the
// one to put in place last. The writing order by number is 1, 4, 5, 6, 2, 3, 7, 8.
const std::vector<BackupSetMember>& backupSet() {
    static const std::vector<BackupSetMember> members = {
        {tables::TeacherRegister, 1, false, false}, {tables::SlotTable, 4, false, false},
        {tables::LoadList, 5, false, false},        {tables::CourseCatalogue, 6, false, false},
        {tables::PeriodPlan, 2, true, true},        {tables::ClassTimetables, 3, true, true},
        {tables::ClassPlan, 7, true, false},        {tables::TeacherTimetables, 8, true, true},
    };
    return members;
}

std::vector<BackupSetMember> backupSetByNumber() {
    // Sorts a copy, since the shared list must keep its writing order.
    std::vector<BackupSetMember> members = backupSet();
    std::sort(members.begin(), members.end(),
              [](const BackupSetMember& a, const BackupSetMember& b) { return a.number < b.number; });
    return members;
}

QString backupTableFileName(const BackupSetMember& member) {
    return QStringLiteral("p#_%1.$_").arg(member.number);
}

QString backupIndexFileName(const BackupSetMember& member) {
    return QStringLiteral("p#_%1.cdx").arg(member.number);
}

// The list starts "p#_1.$_", "p#_2.$_", "p#_2.cdx": member 1 has no index file, member 2 has one.
// Eight tables and four indexes make twelve.
QStringList backupFileNames() {
    QStringList names;
    for (const BackupSetMember& member : backupSetByNumber()) {
        names << backupTableFileName(member);
        if (member.withIndex)
            names << backupIndexFileName(member);
    }
    return names;
}

QStringList spellingsOf(const QString& folder, const QString& fileName) {
    const QDir dir(folder);
    QStringList paths;
    // The name holds '#' and '$', which a name filter would take as patterns: compare the listing instead.
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0 && QFileInfo(dir.filePath(entry)).isFile())
            paths << dir.filePath(entry);
    return paths;
}

std::optional<QString> findBackupFile(const QString& folder, const QString& fileName) {
    const QDir dir(folder);
    // The exact name wins even when other spellings lie beside it: with both "p#_1.$_" and
    // "P#_1.$_" present, the first is taken.
    if (QFileInfo(dir.filePath(fileName)).isFile())
        return dir.filePath(fileName);
    const QStringList spellings = spellingsOf(folder, fileName);
    // With "P#_2.cdx" and "p#_2.CDX" but no "p#_2.cdx", two spellings remain and the result is
    // nothing.
    if (spellings.size() != 1)
        return std::nullopt; // none, or two spellings: which one is the backup cannot be told
    return spellings.front();
}

} // namespace tavrin
