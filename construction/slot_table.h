#pragma once

#include "data/week_grid.h"
#include "dbf/gbk_text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

class Table;

// One record of the slot table pckb3 as the generation run holds it in memory. Texts are the stored
// bytes, filled to their field widths, so that what the run compares is what the table would compare.
struct SlotRecord {
    int number = 0;        // record number in pckb3
    std::string classCode; // p1
    std::string key;       // p: class code and two-digit slot number
    std::string course;    // 科目
    std::string teacher;   // 教师
    std::string mark;      // w: "*" taken (or blocked), blank free

    bool isFree() const { return isBlank(mark); }
    // Taken with a blank course: a block, or a lesson that looks like one and is released with the blocks.
    bool looksBlocked() const { return textEqual(mark, "*") && isBlank(course); }
    bool holdsLesson() const { return !isFree() && !isBlank(course); }
    void take() { mark = fitToWidth("*", mark.size()); }
    void makeFree() { mark = std::string(mark.size(), ' '); }
    // Bytes 5-6 of the key, the slot number as text, packed into one number for quick comparison.
    std::uint16_t slotCode() const;
    std::string slotText() const { return key.size() >= 6 ? key.substr(4, 2) : std::string(2, ' '); }
    // Bytes 1-4 of the key: the class the slot belongs to by its key.
    std::string_view keyClass() const { return std::string_view(key).substr(0, ClassCodeWidth); }
};

// The slot table pckb3 in stored order, with the widths of its lesson fields.
struct SlotTable {
    std::vector<SlotRecord> records;
    std::size_t courseWidth = CourseInCellWidth;
    std::size_t teacherWidth = TeacherNameWidth;

    static SlotTable read(const Table& table);
    // Writes a lesson (course and teacher filled or cut to the field widths) and takes the slot.
    void writeLesson(SlotRecord& slot, std::string_view course, std::string_view teacher) const;
};

} // namespace tavrin
