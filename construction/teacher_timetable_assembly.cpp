/*
 * Builds the teachers' week tables from the slot records. It first collects the distinct teacher
 * names and sorts them, then makes one empty row for each name, and then enters each lesson in its
 * teacher's row under the column of its slot. The rows are appended to the table in one step at
 * the end. The version that takes a load list only extracts the names and passes them on.
 */
#include "teacher_timetable_assembly.h"

#include "table_rows.h"

#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace tavrin {

namespace {

// The teachers named and those of every lesson in the slot table: a teacher whose periods were all pinned
// or kept has no load record left, and still teaches.
std::vector<std::string> distinctNamesInOrder(const std::vector<std::string>& named,
                                              const std::vector<SlotRecord>& slotTable) {
    // The first spelling of each name (trailing blanks aside) is kept, those named before the slots'.
    std::vector<std::string> names;
    // The views point into the strings of the two input lists, which stay unchanged while this set
    // is in use. Views into `names` would not do, since its strings move when the vector grows.
    std::unordered_set<std::string_view> seen;
    const auto add = [&](const std::string& name) {
        if (seen.insert(trimRight(name)).second)
            names.push_back(name);
    };
    for (const std::string& name : named)
        add(name);
    for (const SlotRecord& slot : slotTable)
        if (slot.holdsLesson())
            add(slot.teacher);
    // The sort is stable, so names that compare as equal keep the order in which they were added.
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return textCompare(a, b) < 0; });
    return names;
}

} // namespace

// The load list may name a teacher more than once; the call below drops the repeats.
void assembleTeacherTimetables(Table& timetables, const LoadList& load,
                               const std::vector<SlotRecord>& slotsInKeyOrder) {
    std::vector<std::string> names;
    names.reserve(load.records.size());
    for (const LoadRecord& record : load.records)
        names.push_back(record.teacher);
    assembleTeacherTimetables(timetables, names, slotsInKeyOrder);
}

void assembleTeacherTimetables(Table& timetables, const std::vector<std::string>& names,
                               const std::vector<SlotRecord>& slotsInKeyOrder) {
    const std::size_t fieldCount = timetables.fields().size();
    const auto nameColumn = static_cast<std::size_t>(requiredField(timetables, fields::TeacherName));
    // Entry 0 is left unused so that a slot number from 1 upwards is its own index.
    std::vector<std::size_t> slotColumns(SlotsPerWeek + 1);
    for (int slot = 1; slot <= SlotsPerWeek; ++slot)
        slotColumns[static_cast<std::size_t>(slot)] =
            static_cast<std::size_t>(requiredField(timetables, slotFieldName(slot)));

    std::vector<TableRow> rows;
    std::unordered_map<std::string, std::size_t> rowOfTeacher;
    // The key is copied from the name before the name is moved into the row, and rows.size() is
    // the row's index only until the row is added. Keys have no trailing blanks, so the
    // differently filled names of the load list and the slot table meet in one row.
    for (std::string& name : distinctNamesInOrder(names, slotsInKeyOrder)) {
        rowOfTeacher.emplace(std::string(trimRight(name)), rows.size());
        TableRow row(fieldCount);
        row[nameColumn] = std::move(name);
        rows.push_back(std::move(row));
    }

    for (const SlotRecord& slot : slotsInKeyOrder) {
        if (isBlank(slot.teacher))
            continue;
        const auto row = rowOfTeacher.find(std::string(trimRight(slot.teacher)));
        const int slotNumber = slotOfKey(slot.key);
        // A record whose teacher has no row, or whose key gives no slot of the week, has no cell
        // to go to and is passed over.
        if (row == rowOfTeacher.end() || slotNumber < 1 || slotNumber > SlotsPerWeek)
            continue;
        rows[row->second][slotColumns[static_cast<std::size_t>(slotNumber)]] =
            teacherCell(slot.course, slot.classCode);
    }
    timetables.appendRows(rows);
}

} // namespace tavrin
