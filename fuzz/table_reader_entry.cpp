/*
 * Feeds one block of arbitrary bytes to the table reader as files on disk, then reads each field
 * of each record. A marker splits the input: the bytes before it become the table, those after it
 * the memo under both extensions. A Failure is a normal outcome; another kind of exception leaves
 * readTable().
 */
#include "table_reader_entry.h"

#include "dbf/failure.h"
#include "dbf/table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string_view>

namespace tavrin::fuzz {

namespace {

// The length is given because the text starts with a null byte, which would otherwise end it at
// once.
constexpr std::string_view memoMark("\0--memo--\0", 10);

void writeFile(const QString& path, std::string_view bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

const QTemporaryDir& folder() {
    static const QTemporaryDir dir;
    return dir;
}

} // namespace

ReadOutcome readTable(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t mark = input.find(memoMark);
    const QString base = folder().filePath(QStringLiteral("t"));
    writeFile(base + QStringLiteral(".dbf"), input.substr(0, mark));
    for (const QString& extension : {QStringLiteral(".fpt"), QStringLiteral(".dbt")}) {
        // Without a marker the memo files of an earlier input must go, since every input uses the
        // same folder and names.
        if (mark == std::string_view::npos)
            QFile::remove(base + extension);
        else
            writeFile(base + extension, input.substr(mark + memoMark.size()));
    }
    try {
        auto table = Table::open(base + QStringLiteral(".dbf"));
        double total = 0;
        // Runs from 0 to one past the last record, so that numbers just outside the valid range
        // are tried too.
        for (int number = 0; number <= table->recordCount() + 1; ++number) {
            total += table->isDeleted(number) ? 1 : 0;
            for (int field = 0; field < static_cast<int>(table->fields().size()); ++field) {
                total += static_cast<double>(table->text(number, field).size());
                total += table->number(number, field);
            }
        }
        (void)total;
        return ReadOutcome::Table;
    } catch (const Failure&) {
        return ReadOutcome::Failure;
    }
}

} // namespace tavrin::fuzz
