#pragma once

#include "tests/support/private_print_server.h"

#include <QString>
#include <QStringList>

namespace tavrin::test {

// The text of a PDF as `pdftotext -layout` lays it out, one entry a page; fails
// the test when the tool cannot read the file.
QStringList pdfPages(const QString& pdfPath);

// The column (in characters of the laid-out line) where `word` begins in `line`, -1 when absent.
int columnOf(const QString& line, const QString& word);
// The first line of the page that holds `word`, empty when none.
QString lineWith(const QString& page, const QString& word);
// Of the headings (each found on the page), the one whose column lies nearest to where `word` stands on
// `line`; empty when the word or no heading is found.
QString nearestHeading(const QString& page, const QString& line, const QString& word,
                       const QStringList& headings);

// The pages of a PDF and the size of its first page, as `pdfinfo` reads them; fails the test when the
// tool cannot read the file.
PrintedPages pdfSheets(const QString& pdfPath);

} // namespace tavrin::test
