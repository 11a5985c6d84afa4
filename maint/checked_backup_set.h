#pragma once

#include "dbf/table.h"

#include <QString>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tavrin {

// A backup set that has been found whole: every one of its twelve files present, each table file a table
// that holds the fields of its table in the catalogue and no others (of the same type, width and decimals,
// and in the catalogue's positions where the program walks the fields by position), the course catalogue
// with all its records, each index file one of ours naming the catalogue's tags, or another program's (an
// older installation's), whose orders are rebuilt from the records anyway.
// The tables are read from private copies outside the program folder, so a write-protected disk serves
// and nothing of the program folder is touched by the check.
class CheckedBackupSet {
  public:
    // The set found in `folder`, or nullptr when a file is missing or fails the check.
    static std::unique_ptr<CheckedBackupSet> check(const QString& folder);

    // The backup of the table of the program folder with that name ("pckb1" for "p#_2.$_").
    const Table& table(std::string_view name) const;

  private:
    CheckedBackupSet() = default;

    QTemporaryDir work_;
    std::map<std::string, std::unique_ptr<Table>, std::less<>> tables_;
};

} // namespace tavrin
