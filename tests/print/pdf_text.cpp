/*
 * Reads PDFs back for the print tests by running pdftotext and pdfinfo and parsing what they write
 * to standard output. A tool that fails is recorded as a test failure and yields an empty result,
 * so the caller carries on. The column helpers work on the laid-out text, where a word's place in
 * its line stands for its place on the sheet.
 */
#include "pdf_text.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace tavrin::test {

QStringList pdfPages(const QString& pdfPath) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                             QStringLiteral("UTF-8"), pdfPath, QStringLiteral("-")});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext cannot read " << pdfPath.toStdString() << ": "
                      << tool.readAllStandardError().toStdString();
        return {};
    }
    // Read as it stands: the text layer must give back the characters the pages show.
    QStringList pages = QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\f'));
    // Two pages arrive as two texts each ended by a form feed, which split into three pieces, the
    // last one empty.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast(); // the form feed that ends the last page
    return pages;
}

PrintedPages pdfSheets(const QString& pdfPath) {
    QProcess tool;
    tool.start(QStringLiteral("pdfinfo"), {pdfPath});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
        ADD_FAILURE() << "pdfinfo cannot read " << pdfPath.toStdString();
        return {};
    }
    const QString info = QString::fromUtf8(tool.readAllStandardOutput());
    PrintedPages pages;
    // Without a match the captured text is empty and toInt gives 0; the sizes below fall to 0 in
    // the same way.
    pages.count = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    pages.widthPt = qRound(size.captured(1).toDouble());
    pages.heightPt = qRound(size.captured(2).toDouble());
    return pages;
}

int columnOf(const QString& line, const QString& word) {
    return static_cast<int>(line.indexOf(word));
}

QString lineWith(const QString& page, const QString& word) {
    for (const QString& line : page.split(QLatin1Char('\n')))
        if (line.contains(word))
            return line;
    return {};
}

QString nearestHeading(const QString& page, const QString& line, const QString& word,
                       const QStringList& headings) {
    const int at = columnOf(line, word);
    if (at < 0)
        return {};
    QString nearest;
    int distance = std::numeric_limits<int>::max();
    for (const QString& heading : headings) {
        const int column = columnOf(lineWith(page, heading), heading);
        // With the word at 20 and headings at 12 and 26 the distances are 8 and 6, so the second
        // wins. On a tie the earlier heading in the list stays.
        if (column >= 0 && std::abs(column - at) < distance) {
            distance = std::abs(column - at);
            nearest = heading;
        }
    }
    return nearest;
}

} // namespace tavrin::test
