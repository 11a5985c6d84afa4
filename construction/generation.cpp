#include "generation.h"

#include "class_timetable_assembly.h"
#include "kept_lessons_merge.h"
#include "load_list.h"
#include "placement.h"
#include "placement_completion.h"
#include "slot_table.h"
#include "table_rows.h"
#include "teacher_timetable_assembly.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/table.h"
#include "dbf/table_set_commit.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace tavrin {

namespace {

// The load list as the run leaves it: records the merge used up are left out for good (as pinning removes
// them), periods and class totals as the run left them, and the handled marks set.
void storeLoadList(TableSetCommit& commit, const Table& table, const LoadList& load) {
    const auto periodsColumn = static_cast<std::size_t>(requiredField(table, fields::Periods));
    const auto totalColumn = static_cast<std::size_t>(requiredField(table, fields::ClassTotal));
    std::vector<TableRow> stored = readRows(table);
    std::vector<TableRow> rows;
    rows.reserve(load.records.size());
    for (const LoadRecord& record : load.records) {
        TableRow& row = stored[static_cast<std::size_t>(record.number - 1)];
        row[periodsColumn] = std::to_string(record.periods);
        row[totalColumn] = std::to_string(record.classTotal);
        rows.push_back(std::move(row));
    }
    Table& staged = commit.stage(tables::LoadList, table.schema());
    const int first = staged.appendRows(rows);
    for (std::size_t i = 0; i < load.records.size(); ++i)
        if (load.records[i].handled)
            staged.setDeleted(first + static_cast<int>(i), true);
}

// After a failed run the slot table keeps its order; only the records the run changed are written.
void storeSlotChanges(Table& table, const SlotTable& slotTable) {
    const int courseField = requiredField(table, fields::Course);
    const int teacherField = requiredField(table, fields::SlotTeacher);
    const int markField = requiredField(table, fields::SlotTaken);
    for (const SlotRecord& slot : slotTable.records) {
        table.setText(slot.number, courseField, slot.course);
        table.setText(slot.number, teacherField, slot.teacher);
        table.setText(slot.number, markField, slot.mark);
    }
}

// After a successful run the slot table is written anew in slot-key order (equal keys in stored order),
// every other field of a record as it was.
void storeSlotsInKeyOrder(ProgramFolder& folder, TableSetCommit& commit,
                          const std::vector<SlotRecord>& inKeyOrder) {
    const Table& table = folder.table(tables::SlotTable);
    const TableSchema schema = table.schema();
    const auto courseColumn = static_cast<std::size_t>(requiredField(table, fields::Course));
    const auto teacherColumn = static_cast<std::size_t>(requiredField(table, fields::SlotTeacher));
    const auto markColumn = static_cast<std::size_t>(requiredField(table, fields::SlotTaken));
    std::vector<TableRow> stored = readRows(table);
    std::vector<TableRow> rows;
    rows.reserve(inKeyOrder.size());
    for (const SlotRecord& slot : inKeyOrder) {
        TableRow& row = stored[static_cast<std::size_t>(slot.number - 1)];
        row[courseColumn] = slot.course;
        row[teacherColumn] = slot.teacher;
        row[markColumn] = slot.mark;
        rows.push_back(std::move(row));
    }
    commit.stage(tables::SlotTable, schema).appendRows(rows);
}

void storeBusyList(TableSetCommit& commit, const std::vector<std::string>& busyList) {
    Table& table = commit.stage(tables::BusyList);
    const auto column = static_cast<std::size_t>(requiredField(table, fields::BusySlot));
    std::vector<TableRow> rows;
    rows.reserve(busyList.size());
    for (const std::string& slot : busyList) {
        TableRow row(table.fields().size());
        row[column] = slot;
        rows.push_back(std::move(row));
    }
    table.appendRows(rows);
}

// Stable, so records of one key keep their order. The positions are sorted and each record moved once.
std::vector<SlotRecord> inKeyOrder(std::vector<SlotRecord> records) {
    std::vector<std::size_t> order(records.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return records[a].key < records[b].key; });
    std::vector<SlotRecord> sorted;
    sorted.reserve(records.size());
    for (std::size_t position : order)
        sorted.push_back(std::move(records[position]));
    return sorted;
}

} // namespace

bool failedRunLeft(ProgramFolder& folder) {
    return folder.table(tables::LoadList).count([](const Record& record) { return record.deleted(); }) > 0;
}

GenerationRefusal generationRefusal(ProgramFolder& folder) {
    const Table& slotTable = folder.table(tables::SlotTable);
    if (slotTable.recordCount() == 0)
        return GenerationRefusal::NotInitialised;
    if (failedRunLeft(folder))
        return GenerationRefusal::FailedRunLeft;
    if (folder.table(tables::ClassTimetables).recordCount() > 0 ||
        folder.table(tables::TeacherTimetables).recordCount() > 0)
        return GenerationRefusal::AlreadyGenerated;
    const int markField = requiredField(slotTable, fields::SlotTaken);
    if (slotTable.count([&](const Record& record) { return isBlank(record.text(markField)); }) == 0)
        return GenerationRefusal::NoFreeSlot;
    return GenerationRefusal::None;
}

bool generateTimetables(ProgramFolder& folder, GenerationReport* report) {
    SlotTable slotTable = SlotTable::read(folder.table(tables::SlotTable));
    LoadList load = LoadList::read(folder.table(tables::LoadList));
    std::vector<RefusedPin> notMerged =
        mergeKeptLessons(SlotTable::read(folder.table(tables::KeptFixedLessons)), slotTable, load);
    if (report)
        report->keptNotMerged = std::move(notMerged);

    // A load list with handled marks is the rest of a failed run: only the pass goes on with it.
    const bool freshLoad = std::none_of(load.records.begin(), load.records.end(),
                                        [](const LoadRecord& record) { return record.handled; });
    PlacementResult placement = placeLessons(slotTable, load);
    PlacementDiagnosis whyNotPlaced;
    if (!placement.placed && freshLoad)
        whyNotPlaced = completePlacement(slotTable, load, placement);
    // Every table the run changes is written whole once and put in place with the others: a crash leaves
    // the tables as before the run or as after it.
    TableSetCommit commit(folder);
    storeLoadList(commit, folder.table(tables::LoadList), load);
    storeBusyList(commit, placement.busyList);
    if (!placement.placed) {
        storeSlotChanges(commit.stageCopy(tables::SlotTable), slotTable);
        commit.commit();
        if (report) {
            nameClasses(whyNotPlaced, folder.table(tables::ClassPlan));
            report->diagnosis = std::move(whyNotPlaced);
        }
        return false;
    }
    const std::vector<SlotRecord> sorted = inKeyOrder(std::move(slotTable.records));
    storeSlotsInKeyOrder(folder, commit, sorted);
    assembleClassTimetables(folder, commit.stage(tables::ClassTimetables), sorted);
    assembleTeacherTimetables(commit.stage(tables::TeacherTimetables), load, sorted);
    commit.commit();
    return true;
}

} // namespace tavrin
