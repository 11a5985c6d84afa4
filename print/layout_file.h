#pragma once

#include "report_layout.h"

#include <QByteArray>
#include <QString>

#include <string_view>

namespace tavrin {

class ProgramFolder;

// A report layout is kept in the program folder as a readable text file "<name>.txt" (written in UTF-8,
// one "key = value" line each, "#" comments), so that a school can change the paper, the margins and the
// type sizes with any editor; it is read back as UTF-8 with or without its mark, as Unicode with its mark
// or as GBK, whichever the editor saved. The name, kind, days and band stand in the file for the reader;
// they are the program's and must agree with it.
QString layoutFileName(std::string_view layoutName);
QByteArray layoutFileText(const ReportLayout& layout);
// Reads a layout file against the built-in layout of the same name. A file that is not made of known
// keys with sound values, lacks one, or disagrees with the program about name, kind, days or band is
// Failure(DamagedFile), `path` named in its detail and in its hint, which tells the user that deleting
// the file brings the built-in layout back.
ReportLayout parseLayoutFile(const QByteArray& text, const ReportLayout& builtIn, const QString& path);

// Writes the file of every built-in layout that the program folder lacks, as start-up copies the pictures
// in, so that a school finds them all to change. A file that cannot be written is
// Failure(DiskFullOrReadOnly).
void writeMissingLayoutFiles(const ProgramFolder& folder);

// The layout of that name as the program folder holds it; a missing file is written first from the
// built-in layout. A name that is no built-in layout is Failure(Other); a file that cannot be written is
// Failure(DiskFullOrReadOnly), one that cannot be read Failure(AccessDenied); a damaged one, or anything
// but a regular file under its name, Failure(DamagedFile).
ReportLayout loadReportLayout(const ProgramFolder& folder, std::string_view layoutName);

} // namespace tavrin
