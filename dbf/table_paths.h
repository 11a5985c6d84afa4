#pragma once

#include <QString>

namespace tavrin {

// The file beside a table that shares its name with another extension ("items.dbf" -> "items.cdx"). An
// installation may spell extensions in upper case ("NOTES.FPT"): an existing file in either case is
// preferred, else the case of the table's own extension is used.
QString companionPath(const QString& dbfPath, const QString& extension);

} // namespace tavrin
