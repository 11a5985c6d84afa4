#pragma once

#include <QString>

#include <set>

namespace tavrin {

// Hands out the names of a workbook's sheets. A spreadsheet refuses a sheet name that is empty, longer
// than 31 characters, holds one of [ ] : * ? / \ or begins or ends with an apostrophe, and one that
// another sheet has in any case; a class or teacher name is made such a name, never refused: the
// characters left out, cut at a whole character, and a second sheet of the same name numbered "(2)".
class SheetNames {
  public:
    SheetNames();

    // A name no sheet of the workbook has yet, made from `wanted`, or from `fallback` (a name of the
    // program's own) where nothing of `wanted` can stand in a name.
    QString take(const QString& wanted, const QString& fallback);

  private:
    bool isFree(const QString& name) const;

    std::set<QString> taken_; // case-folded
};

} // namespace tavrin
