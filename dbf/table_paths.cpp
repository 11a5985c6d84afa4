/*
 * Finds the file beside a table by swapping the extension and asking the disk which letter case
 * exists.
 */
#include "table_paths.h"

#include "native_file.h"

namespace tavrin {

QString companionPath(const QString& dbfPath, const QString& extension) {
    const bool hasDbfSuffix = dbfPath.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive);
    const QString base = hasDbfSuffix ? dbfPath.left(dbfPath.size() - 4) : dbfPath;
    // "NOTES.DBF" asks for upper case, "Notes.Dbf" for lower.
    const bool upper = hasDbfSuffix && dbfPath.right(3) == QStringLiteral("DBF");
    const QString preferred = base + QLatin1Char('.') + (upper ? extension.toUpper() : extension.toLower());
    const QString other = base + QLatin1Char('.') + (upper ? extension.toLower() : extension.toUpper());
    // If both spellings exist, or neither, the preferred one is returned.
    if (!native::exists(preferred) && native::exists(other))
        return other;
    return preferred;
}

} // namespace tavrin
