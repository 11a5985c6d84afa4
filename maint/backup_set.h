#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

// The backup set: eight table files "p#_1.$_" ... "p#_8.$_" and the index files of four of them, in the
// root of the drive (or the chosen folder).
namespace tavrin {

struct BackupSetMember {
    std::string table;    // the table of the program folder it holds
    int number;           // 1 ... 8: "p#_<number>.$_"
    bool withIndex;       // written as a table copy with its index file "p#_<number>.cdx"
    bool fieldOrderFixed; // the program walks the table's fields by position
};

// The eight members in the order they are written: the byte copies first, then the table copies.
const std::vector<BackupSetMember>& backupSet();
// The members in the order of their numbers.
std::vector<BackupSetMember> backupSetByNumber();

QString backupTableFileName(const BackupSetMember& member); // "p#_2.$_"
QString backupIndexFileName(const BackupSetMember& member); // "p#_2.cdx"
// Every file name of the set, twelve in all, tables and index files in the order of their numbers.
QStringList backupFileNames();

// The paths of the plain files in `folder` whose names differ from `fileName` in letter case alone, the
// name as written among them: every spelling a case-sensitive folder may hold. A folder, a FIFO or a device
// under the name is no file of the set.
QStringList spellingsOf(const QString& folder, const QString& fileName);

// The path of a file of the set in `folder`: the name as written, or else the one file whose name differs
// from it only in letter case (a set written under an old system in upper case, "P#_1.$_"). Nothing when
// the folder holds no such plain file.
std::optional<QString> findBackupFile(const QString& folder, const QString& fileName);

} // namespace tavrin
