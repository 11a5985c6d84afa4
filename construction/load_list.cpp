#include "load_list.h"

#include "table_rows.h"

#include "dbf/table.h"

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
    for (int number = 1; number <= count; ++number) {
        const Record record = table.record(number);
        load.records.push_back({number, record.text(classField), record.text(courseField),
                                record.integer(periodsField), record.text(teacherField),
                                record.integer(totalField), record.deleted()});
    }
    return load;
}

} // namespace tavrin
