/*
 * Loads the slot table into memory and writes lessons into the loaded records. The read looks up
 * its fields first and takes the course and teacher widths from them, so that later writes fill
 * texts to the same widths. Writing a lesson changes only the record in memory.
 */
#include "slot_table.h"

#include "table_rows.h"

#include "data/table_names.h"
#include "dbf/table.h"

namespace tavrin {

// The first character goes into the high byte, so codes order as the texts do: "05" gives 0x3035.
// The unsigned casts stop a byte above 127 from spreading its sign over the other byte. A key that
// is too short gives two blanks, 0x2020.
std::uint16_t SlotRecord::slotCode() const {
    const std::string text = slotText();
    return static_cast<std::uint16_t>((static_cast<unsigned char>(text[0]) << 8) |
                                      static_cast<unsigned char>(text[1]));
}

SlotTable SlotTable::read(const Table& table) {
    SlotTable slotTable;
    const int classField = requiredField(table, fields::SlotClassCode);
    const int keyField = requiredField(table, fields::SlotKey);
    const int courseField = requiredField(table, fields::Course);
    const int teacherField = requiredField(table, fields::SlotTeacher);
    const int markField = requiredField(table, fields::SlotTaken);
    slotTable.courseWidth =
        static_cast<std::size_t>(table.fields()[static_cast<std::size_t>(courseField)].width);
    slotTable.teacherWidth =
        static_cast<std::size_t>(table.fields()[static_cast<std::size_t>(teacherField)].width);
    const int count = table.recordCount();
    slotTable.records.reserve(static_cast<std::size_t>(count));
    for (int number = 1; number <= count; ++number)
        slotTable.records.push_back({number, table.text(number, classField), table.text(number, keyField),
                                     table.text(number, courseField), table.text(number, teacherField),
                                     table.text(number, markField)});
    return slotTable;
}

void SlotTable::writeLesson(SlotRecord& slot, std::string_view course, std::string_view teacher) const {
    slot.course = fitToWidth(course, courseWidth);
    slot.teacher = fitToWidth(teacher, teacherWidth);
    slot.take();
}

} // namespace tavrin
