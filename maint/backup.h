#pragma once

#include <QString>

namespace tavrin {

class ProgramFolder;

// The bytes the table files of the backup set take in the program folder (their index files not counted).
qint64 backupTableBytes(ProgramFolder& folder);
// Whether a disk with `freeBytes` free holds the backup: the table files' bytes fit, equal is enough.
bool backupFits(ProgramFolder& folder, qint64 freeBytes);

// Writes the backup set into `targetFolder`, replacing the files of an earlier set in whatever letter case
// its names were written, so that one spelling of each name is left: byte copies of pj,
// pckb3, pckb4 and pckbz, then table copies of pckb1, pckb2, pcjh and pcjsk, each with its index file.
// Every file is written whole under a temporary name first; the twelve are renamed into place only when
// all are written, and "p#_1.$_" goes last, so that a backup cut short leaves either the earlier set or an
// incomplete one, which the restore refuses, never twelve files of which one is torn or older. A fault
// (a full or write-protected disk) removes the temporary files and throws the Failure.
void writeBackupSet(ProgramFolder& folder, const QString& targetFolder);

} // namespace tavrin
