#pragma once

#include "data/program_folder.h"

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::test {

// A fresh program folder in a temporary directory, removed with the object.
class TempFolder {
  public:
    TempFolder();
    const QString& path() const { return path_; }
    ProgramFolder& folder() { return *folder_; }
    // A fresh folder that holds every permanent table of the catalogue.
    static std::unique_ptr<TempFolder> withPermanentTables();

  private:
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<ProgramFolder> folder_;
};

// Appends one record per row: each row lists (field, UTF-8 value) pairs; numbers are written as numbers
// when the field is numeric. Makes small fixtures readable in the test itself.
using FixtureRow = std::vector<std::pair<std::string, std::string>>;
void appendRows(Table& table, const std::vector<FixtureRow>& rows);

// A field of a record as UTF-8 text without its trailing blanks, ready to compare with a literal.
std::string fieldText(const Table& table, int record, std::string_view field);

} // namespace tavrin::test
