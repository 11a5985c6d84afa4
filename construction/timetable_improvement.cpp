#include "timetable_improvement.h"

#include "class_timetable_assembly.h"
#include "completion_model.h"
#include "current_timetable.h"
#include "improvement_search.h"
#include "spread_diagnosis.h"
#include "table_rows.h"
#include "teacher_timetable_assembly.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"
#include "dbf/table_set_commit.h"

#include <cstdint>
#include <map>
#include <string_view>

namespace tavrin {

namespace {

// The search's steps follow from the tables it works on, never from the clock.
std::uint64_t seedOf(const CurrentTimetable& timetable) {
    std::uint64_t hash = 14695981039346656037ULL;
    const auto mix = [&](std::string_view text) {
        for (const char byte : text) {
            hash ^= static_cast<unsigned char>(byte);
            hash *= 1099511628211ULL;
        }
        hash ^= 0xff;
        hash *= 1099511628211ULL;
    };
    for (const ClassWeek& week : timetable.classes) {
        mix(week.code);
        for (int slot = 1; slot <= SlotsPerWeek; ++slot)
            mix(week.cells[static_cast<std::size_t>(slot)]);
    }
    for (const SlotRecord& slot : timetable.slotRecords.records)
        mix(slot.key);
    for (const SlotRecord& fixed : timetable.fixedLessons.records) {
        mix(fixed.key);
        mix(fixed.course);
        mix(fixed.teacher);
        mix(fixed.mark);
    }
    return hash;
}

// The first record of each class code in the class timetables, the class the assembly fills, by the code
// as a slot key begins with it: in the order of the slot keys.
std::map<std::string, std::size_t> classOfCode(const CurrentTimetable& timetable) {
    std::map<std::string, std::size_t> classes;
    for (std::size_t classIndex = 0; classIndex < timetable.classes.size(); ++classIndex)
        classes.try_emplace(fitToWidth(timetable.classes[classIndex].code, ClassCodeWidth), classIndex);
    return classes;
}

// The teacher of a slot record that holds the cell, filled to the field's width as a slot table reads.
std::string slotTeacherOf(const std::string& cell) {
    return fitToWidth(teacherOfClassCell(cell), TeacherNameWidth);
}

// The mark w of a slot record that holds the cell: taken by a lesson, or free.
std::string markOf(const std::string& cell) {
    return std::string(1, isBlank(cell) ? ' ' : '*');
}

// Every slot of every class as a slot record holding the slot's cell, in slot-key order, as the
// assemblies read a slot table.
std::vector<SlotRecord> slotsOfWeeks(const CurrentTimetable& timetable, const std::vector<WeekCells>& weeks) {
    std::vector<SlotRecord> lessonSlots;
    for (const auto& [code, classIndex] : classOfCode(timetable)) {
        const std::string& storedCode = timetable.classes[classIndex].code;
        for (int slot = 1; slot <= SlotsPerWeek; ++slot) {
            const std::string& cell = weeks[classIndex][static_cast<std::size_t>(slot)];
            lessonSlots.push_back({0, storedCode, slotKey(storedCode, slot), courseOfClassCell(cell),
                                   slotTeacherOf(cell), markOf(cell)});
        }
    }
    return lessonSlots;
}

// The slot table with every record of a class holding the cell of its slot, the rest as it was.
std::vector<TableRow> slotRowsOfWeeks(const Table& slotTable, const CurrentTimetable& timetable,
                                      const std::vector<WeekCells>& weeks) {
    const auto keyColumn = static_cast<std::size_t>(requiredField(slotTable, fields::SlotKey));
    const auto courseColumn = static_cast<std::size_t>(requiredField(slotTable, fields::Course));
    const auto teacherColumn = static_cast<std::size_t>(requiredField(slotTable, fields::SlotTeacher));
    const auto markColumn = static_cast<std::size_t>(requiredField(slotTable, fields::SlotTaken));
    const std::map<std::string, std::size_t> classes = classOfCode(timetable);
    std::vector<TableRow> rows = readRows(slotTable);
    for (TableRow& row : rows) {
        const std::string& key = row[keyColumn];
        const auto found =
            classes.find(fitToWidth(std::string_view(key).substr(0, ClassCodeWidth), ClassCodeWidth));
        const int slot = slotOfKey(key);
        if (found == classes.end() || slot < 1 || slot > SlotsPerWeek)
            continue;
        const std::string& cell = weeks[found->second][static_cast<std::size_t>(slot)];
        row[courseColumn] = courseOfClassCell(cell);
        row[teacherColumn] = slotTeacherOf(cell);
        row[markColumn] = markOf(cell);
    }
    return rows;
}

void storeImprovedTimetable(ProgramFolder& folder, const CurrentTimetable& timetable,
                            const std::vector<WeekCells>& weeks) {
    const std::vector<SlotRecord> lessonSlots = slotsOfWeeks(timetable, weeks);
    const Table& classTimetables = folder.table(tables::ClassTimetables);
    const TableSchema classSchema = classTimetables.schema();
    std::vector<TableRow> classRows = readRows(classTimetables);
    const Table& teacherTimetables = folder.table(tables::TeacherTimetables);
    const TableSchema teacherSchema = teacherTimetables.schema();
    const int nameField = requiredField(teacherTimetables, fields::TeacherName);
    std::vector<std::string> names;
    for (int number = 1; number <= teacherTimetables.recordCount(); ++number)
        names.push_back(teacherTimetables.text(number, nameField));
    const Table& slotTable = folder.table(tables::SlotTable);
    const TableSchema slotSchema = slotTable.schema();
    const std::vector<TableRow> slotRows = slotRowsOfWeeks(slotTable, timetable, weeks);

    // The three tables go in place as one: a crash leaves all of them as before or all as after.
    TableSetCommit commit(folder);
    assembleClassTimetables(commit.stage(tables::ClassTimetables, classSchema), std::move(classRows),
                            lessonSlots);
    assembleTeacherTimetables(commit.stage(tables::TeacherTimetables, teacherSchema), names, lessonSlots);
    commit.stage(tables::SlotTable, slotSchema).appendRows(slotRows);
    commit.commit();
}

std::vector<UnspreadCourse> unspreadCourses(const CompletionModel& model, const CurrentTimetable& timetable) {
    std::vector<UnspreadCourse> unspread;
    std::vector<bool> possible;
    const std::vector<CourseSpread> spreads = spreadOfCourses(model);
    for (std::size_t course = 0; course < spreads.size(); ++course) {
        if (spreads[course].fault() == 0)
            continue;
        if (possible.empty())
            possible = spreadPossibleByClass(model);
        const CompletionModel::Course& one = model.courses()[course];
        const ClassWeek& week = timetable.classes[static_cast<std::size_t>(one.classIndex)];
        const std::string_view name = isBlank(week.name) ? trimRight(week.code) : trim(week.name);
        unspread.push_back(
            {std::string(name), one.name, !possible[static_cast<std::size_t>(one.classIndex)]});
    }
    return unspread;
}

} // namespace

ImprovementReport improveTimetable(ProgramFolder& folder, const std::function<void(int)>& progress) {
    const CurrentTimetable timetable = CurrentTimetable::read(folder);
    CompletionModel model(timetable);
    ImprovementReport report;
    report.before = figuresOf(model);
    report.changed = improveLessons(model, seedOf(timetable), progress);
    report.after = report.changed ? figuresOf(model) : report.before;
    report.unspread = unspreadCourses(model, timetable);
    if (report.changed)
        storeImprovedTimetable(folder, timetable, model.classWeeks(timetable));
    return report;
}

} // namespace tavrin
