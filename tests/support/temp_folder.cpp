/*
 * Builds throwaway program folders, and fills and reads their tables in UTF-8 so that tests need
 * not handle GBK bytes. Values go in through appendRows, which converts them by field type, and
 * come back as text through fieldText. Set-up mistakes are reported as non-fatal test failures, so
 * the helpers carry on after them.
 */
#include "temp_folder.h"

#include "dbf/gbk_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string_view>
#include <system_error>

namespace tavrin::test {

// Without a temporary folder the path must not fall back to the working folder, where tables would be
// written beside the test program.
TempFolder::TempFolder()
    : path_(dir_.isValid() ? dir_.path() : QStringLiteral("/nonexistent/tavrin-test-folder")),
      folder_(std::make_unique<ProgramFolder>(path_)) {
    if (!dir_.isValid())
        ADD_FAILURE() << "no temporary folder";
}

std::unique_ptr<TempFolder> TempFolder::withPermanentTables() {
    auto folder = std::make_unique<TempFolder>();
    folder->folder().createMissingPermanentTables();
    return folder;
}

void appendRows(Table& table, const std::vector<FixtureRow>& rows) {
    for (const FixtureRow& row : rows) {
        const int number = table.appendBlank();
        for (const auto& [field, value] : row) {
            const int index = table.fieldIndex(field);
            if (index < 0) {
                ADD_FAILURE() << "fixture field " << field << " not in table";
                // Only this field is skipped; the rest of the row is still written.
                continue;
            }
            const FieldType type = table.fields()[static_cast<std::size_t>(index)].type;
            if (type == FieldType::Numeric || type == FieldType::Float) {
                // from_chars reads "1.5" whatever locale the test program runs under; a blank value is 0.
                const std::string_view digits = trim(value);
                // Stays 0 when no number can be parsed. For "12x" parsing stops at the x: the
                // failure is reported and 12 is stored.
                double parsed = 0;
                if (!digits.empty()) {
                    const auto [end, error] =
                        std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
                    if (error != std::errc() || end != digits.data() + digits.size())
                        ADD_FAILURE() << "fixture field " << field << ": \"" << value << "\" is not a number";
                }
                table.setNumber(number, index, parsed);
            } else
                table.setText(number, index, gbk(value));
        }
    }
}

// The trailing blanks go while the text is still GBK; leading blanks stay, so a literal must
// include them.
std::string fieldText(const Table& table, int record, std::string_view field) {
    return utf8FromGbk(trimRight(table.text(record, field)));
}

} // namespace tavrin::test
