/*
 * Copies the teaching-load table into memory in table order, looking up each field's position by
 * name once before the loop.
 */
#include "load_list.h"

#include "table_rows.h"

#include "data/table_names.h"
#include "dbf/table.h"

namespace tavrin {

LoadList LoadList::read(const Table& table) {
    LoadList load;
    const int classField = requiredField(table, fields::LoadClassCode);
    const int courseField = requiredField(table, fields::Course);
    const int periodsField = requiredField(table, fields::Periods);
    const int teacherField = requiredField(table, fields::TeacherName);
    const int totalField = requiredField(table, fields::ClassTotal);
    const int count = table.recordCount();
    load.records.reserve(static_cast<std::size_t>(count));
    // Records count from 1 and the list from 0, so record 1 lands at position 0.
    for (int number = 1; number <= count; ++number) {
        const Record record = table.record(number);
        // Deleted records are not skipped but carry their flag, which keeps positions and record
        // numbers in step.
        load.records.push_back({number, record.text(classField), record.text(courseField),
                                record.integer(periodsField), record.text(teacherField),
                                record.integer(totalField), record.deleted()});
    }
    return load;
}

} // namespace tavrin
