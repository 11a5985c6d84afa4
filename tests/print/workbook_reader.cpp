/*
 * Runs a Python script over a workbook in a child process and turns the JSON array it prints into
 * sheet and cell structures. readWorkbook finds an interpreter, waits for the script and hands the
 * array's elements to sheetOf, which fills one sheet and calls cellOf for its cells. Qt's JSON
 * conversions give an empty string, zero or false for a key that is absent or of another type, so
 * the key names here and in the script must agree.
 */
#include "workbook_reader.h"

#include "tests/support/python_module.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace tavrin::test {

namespace {

// A column's width is kept in the width of the default font's digits: 7 dots of a screen of 96 an inch.
constexpr double MmPerWidthUnit = 7 * 25.4 / 96;

WorkbookCell cellOf(const QJsonObject& json) {
    WorkbookCell cell;
    cell.text = json[QStringLiteral("text")].toString();
    cell.font = json[QStringLiteral("font")].toString();
    cell.points = json[QStringLiteral("points")].toDouble();
    cell.bold = json[QStringLiteral("bold")].toBool();
    cell.wrap = json[QStringLiteral("wrap")].toBool();
    cell.shrink = json[QStringLiteral("shrink")].toBool();
    cell.horizontal = json[QStringLiteral("horizontal")].toString();
    cell.vertical = json[QStringLiteral("vertical")].toString();
    for (const QJsonValue& line : json[QStringLiteral("lines")].toArray())
        cell.lines << line.toString();
    return cell;
}

WorkbookSheet sheetOf(const QJsonObject& json) {
    WorkbookSheet sheet;
    sheet.name = json[QStringLiteral("name")].toString();
    sheet.paper = json[QStringLiteral("paper")].toInt();
    sheet.orientation = json[QStringLiteral("orientation")].toString();
    sheet.fitToPage = json[QStringLiteral("fitToPage")].toBool();
    sheet.fitToWidth = json[QStringLiteral("fitToWidth")].toInt();
    sheet.fitToHeight = json[QStringLiteral("fitToHeight")].toInt();
    // The values must come as left, top, right, bottom, the order in which QMarginsF takes them. A
    // value missing at the end of the array reads as 0.
    const QJsonArray margins = json[QStringLiteral("margins")].toArray();
    sheet.marginsInch =
        QMarginsF(margins[0].toDouble(), margins[1].toDouble(), margins[2].toDouble(), margins[3].toDouble());
    sheet.frozen = json[QStringLiteral("frozen")].toString();
    for (const QJsonValue& range : json[QStringLiteral("merged")].toArray())
        sheet.merged << range.toString();
    for (const QJsonValue& row : json[QStringLiteral("cells")].toArray()) {
        sheet.cells.emplace_back();
        for (const QJsonValue& cell : row.toArray())
            sheet.cells.back().push_back(cellOf(cell.toObject()));
    }
    // This has to follow the loop over the cells, because columnCount() measures the first row of
    // cells. A column for which no width is given keeps 0.
    sheet.columnMm.assign(static_cast<std::size_t>(sheet.columnCount()), 0);
    for (const QJsonValue& columns : json[QStringLiteral("columns")].toArray()) {
        const QJsonArray range = columns.toArray();
        // An entry is first column, last column, width, with columns counted from 1. The second
        // condition cuts off what lies right of the used range: 2, 4, 10 in a sheet of three
        // columns sets indexes 1 and 2 to about 18.5 mm and ignores column 4.
        for (int column = range[0].toInt(); column <= range[1].toInt() && column <= sheet.columnCount();
             ++column)
            sheet.columnMm[static_cast<std::size_t>(column - 1)] = range[2].toDouble() * MmPerWidthUnit;
    }
    // JSON object keys are strings, so the row numbers are turned back into integers here.
    const QJsonObject rows = json[QStringLiteral("rows")].toObject();
    for (auto row = rows.begin(); row != rows.end(); ++row)
        sheet.rowPoints[row.key().toInt()] = row.value().toDouble();
    return sheet;
}

} // namespace

// The blank cell is static because a reference to it is returned. The column limit is taken from
// the first row, so the rows are expected to be equally long.
const WorkbookCell& WorkbookSheet::at(int row, int column) const {
    static const WorkbookCell outside;
    if (row < 1 || row > rowCount() || column < 1 || column > columnCount())
        return outside;
    return cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

std::vector<WorkbookSheet> readWorkbook(const QString& path) {
    const QString python = pythonThatImports(QStringLiteral("openpyxl"));
    if (python.isEmpty()) {
        ADD_FAILURE() << "no python3 that can import openpyxl (the test command installs python3-openpyxl)";
        return {};
    }
    QProcess reader;
    reader.start(python, {QStringLiteral(TAVRIN_PRINT_TEST_DIR "/read_workbook.py"), path});
    // The wait gives false when the process could not be started or is still running after 60
    // seconds. The exit status is looked at before the exit code, since the code means nothing
    // after a crash.
    if (!reader.waitForFinished(60000) || reader.exitStatus() != QProcess::NormalExit ||
        reader.exitCode() != 0) {
        ADD_FAILURE() << "openpyxl cannot read " << path.toStdString() << ": "
                      << reader.readAllStandardError().toStdString();
        return {};
    }
    std::vector<WorkbookSheet> sheets;
    for (const QJsonValue& sheet : QJsonDocument::fromJson(reader.readAllStandardOutput()).array())
        sheets.push_back(sheetOf(sheet.toObject()));
    return sheets;
}

} // namespace tavrin::test
