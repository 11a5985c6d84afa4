#include "load_list.h"

#include "table_rows.h"

#include "data/table.h"

namespace tavrin {

LoadList LoadList::read(const Table& table) {
    LoadList load;
    const int classField = requiredField(table, "班级代号");
    const int courseField = requiredField(table, "科目");
    const int periodsField = requiredField(table, "节数");
    const int teacherField = requiredField(table, "姓名");
    const int totalField = requiredField(table, "课时总数");
    const int count = table.recordCount();
    load.records.reserve(static_cast<std::size_t>(count));
    for (int number = 1; number <= count; ++number)
        load.records.push_back({number, table.text(number, classField), table.text(number, courseField),
                                static_cast<int>(table.number(number, periodsField)),
                                table.text(number, teacherField),
                                static_cast<int>(table.number(number, totalField)), table.isDeleted(number)});
    return load;
}

} // namespace tavrin
