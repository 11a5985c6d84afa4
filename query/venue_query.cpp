/*
 * Works out for one course which classes have it in which slot, and how many have it per slot.
 * fillVenueQuery() lets slotsHoldingCourse() condense the class timetables into one bit set per
 * class code, then walks the class plan and looks each class up by its code. The new rows are
 * built in memory to the field layout of the result table, and its old records are dropped only
 * when those rows are complete, so a failure while reading leaves the earlier result in place.
 */
#include "venue_query.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <bitset>
#include <map>

namespace tavrin {

namespace {

using SlotSet = std::bitset<SlotsPerWeek + 1>; // bit n for slot n

// The slots in which each class of the timetable (by class code) holds the course. A slot field the
// table lacks holds nothing.
std::map<std::string, SlotSet, std::less<>> slotsHoldingCourse(const Table& timetable,
                                                               std::string_view cellCourse) {
    std::map<std::string, SlotSet, std::less<>> held;
    if (isBlank(cellCourse))
        return held; // no course: an empty cell is not a lesson of it
    // Index 0 stays unused so that a slot number indexes directly; -1 marks a field the table
    // lacks.
    std::vector<int> slotFields(SlotsPerWeek + 1, -1);
    for (int slot = 1; slot <= SlotsPerWeek; ++slot)
        slotFields[static_cast<std::size_t>(slot)] = timetable.fieldIndex(slotFieldName(slot));
    const bool hasCode = timetable.hasField(fields::ClassCode);
    for (int record = 1; record <= timetable.recordCount(); ++record) {
        SlotSet withCourse;
        for (int slot = 1; slot <= SlotsPerWeek; ++slot) {
            const int field = slotFields[static_cast<std::size_t>(slot)];
            if (field >= 0 && textEqual(courseOfClassCell(timetable.text(record, field)), cellCourse))
                withCourse.set(static_cast<std::size_t>(slot));
        }
        // Codes are trimmed here and in fillVenueQuery() alike, because the map compares its keys
        // exactly.
        const std::string code(
            trimRight(hasCode ? timetable.text(record, fields::ClassCode) : std::string()));
        // Records with the same code are merged: slots 1 and 3 in one record and slot 5 in another
        // give 1, 3 and 5.
        held[code] |= withCourse;
    }
    return held;
}

// The slot of a slot field name, 0 for any other field.
int slotOfFieldName(std::string_view name) {
    for (int slot = 1; slot <= SlotsPerWeek; ++slot)
        if (slotFieldName(slot) == name)
            return slot;
    return 0;
}

} // namespace

std::vector<std::string> venueQueryCourses(const Table& courseCatalogue) {
    std::vector<std::string> courses;
    for (int record = 1; record <= courseCatalogue.recordCount(); ++record)
        if (std::string name = courseCatalogue.text(record, fields::CourseName); !isBlank(name))
            courses.push_back(std::move(name));
    return courses;
}

void fillVenueQuery(ProgramFolder& folder, std::string_view course) {
    const std::string courseName(trimRight(course));
    // Only the search uses the cut name: 信息技术, 8 bytes in GBK, is looked for as 信息, its first 4
    // bytes, while the result shows the whole name.
    const auto held =
        slotsHoldingCourse(folder.table(tables::ClassTimetables), cutToWidth(courseName, CourseInCellWidth));
    const Table& classes = folder.table(tables::ClassPlan);
    Table& result = folder.table(tables::VenueQueryResult);

    const std::vector<FieldDef>& fields = result.fields();
    // Parallel to the result's fields: the slot number for a slot field, 0 for a field to be
    // copied from the class plan.
    std::vector<int> slotOfField;
    for (const FieldDef& field : fields)
        slotOfField.push_back(slotOfFieldName(field.name));

    std::vector<int> counts(SlotsPerWeek + 1, 0);
    std::vector<std::vector<std::string>> rows;
    rows.emplace_back(fields.size()); // the summary, filled in below
    const bool hasCode = classes.hasField(fields::ClassCode);
    for (int record = 1; record <= classes.recordCount(); ++record) {
        std::vector<std::string> row(fields.size());
        const std::string code(trimRight(hasCode ? classes.text(record, fields::ClassCode) : std::string()));
        const auto found = held.find(code);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const int slot = slotOfField[i];
            if (slot == 0) {
                if (classes.hasField(fields[i].name))
                    row[i] = classes.text(record, fields[i].name);
            } else if (found != held.end() && found->second.test(static_cast<std::size_t>(slot))) {
                row[i] = courseName;
                // Counted per record of the class plan, so a code found only in the timetables
                // adds nothing.
                ++counts[static_cast<std::size_t>(slot)];
            }
        }
        rows.push_back(std::move(row));
    }
    // Taken only after the loop, because push_back() may move the rows and leave an earlier
    // reference dangling.
    std::vector<std::string>& summary = rows.front();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (const int slot = slotOfField[i]; slot > 0)
            summary[i] = std::to_string(counts[static_cast<std::size_t>(slot)]);
    if (const int nameField = result.fieldIndex(fields::ClassName); nameField >= 0)
        summary[static_cast<std::size_t>(nameField)] = gbk("全校") + courseName;

    result.empty();
    result.appendRows(rows);
}

} // namespace tavrin
