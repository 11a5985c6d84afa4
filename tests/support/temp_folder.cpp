#include "temp_folder.h"

#include "data/gbk_text.h"

#include <gtest/gtest.h>

namespace tavrin::test {

TempFolder::TempFolder() : path_(dir_.path()), folder_(std::make_unique<ProgramFolder>(path_)) {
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
                continue;
            }
            const FieldType type = table.fields()[static_cast<std::size_t>(index)].type;
            if (type == FieldType::Numeric || type == FieldType::Float)
                table.setNumber(number, index, std::stod(value));
            else
                table.setText(number, index, gbk(value));
        }
    }
}

} // namespace tavrin::test
