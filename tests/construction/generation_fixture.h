#pragma once

#include "construction/kept_lessons_merge.h"
#include "construction/placement.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>

#include <map>
#include <string>
#include <vector>

// Small schools for the generation tests, written straight into the tables an initialisation leaves: the
// load list in its order and each class's slots in the order the random numbers would have given them.
namespace tavrin::test {

struct Lesson {
    std::string classCode;
    std::string course; // UTF-8
    int periods;
    std::string teacher; // UTF-8, may be empty
};

inline void writeLoad(ProgramFolder& folder, const std::vector<Lesson>& lessons) {
    std::map<std::string, int> totals;
    for (const Lesson& lesson : lessons)
        totals[lesson.classCode] += lesson.periods;
    std::vector<FixtureRow> rows;
    for (const Lesson& lesson : lessons)
        rows.push_back({{fields::LoadClassCode, lesson.classCode},
                        {fields::Course, lesson.course},
                        {fields::Periods, std::to_string(lesson.periods)},
                        {fields::TeacherName, lesson.teacher},
                        {fields::ClassTotal, std::to_string(totals[lesson.classCode])}});
    appendRows(folder.table(tables::LoadList), rows);
}

// One class's free slot records, in the stored order given by their slot numbers.
struct ClassSlots {
    std::string classCode;
    std::vector<int> order;
};

inline void writeSlots(ProgramFolder& folder, const std::vector<ClassSlots>& classes) {
    std::vector<FixtureRow> rows;
    for (const ClassSlots& one : classes)
        for (std::size_t i = 0; i < one.order.size(); ++i)
            rows.push_back({{fields::SlotClassCode, one.classCode},
                            {fields::SlotKey, slotKey(one.classCode, one.order[i])},
                            {fields::SlotRandom, "0." + std::to_string(100 + i)}});
    appendRows(folder.table(tables::SlotTable), rows);
}

// A slot order of 1 ... n.
inline std::vector<int> slotsUpTo(int count) {
    std::vector<int> order;
    for (int slot = 1; slot <= count; ++slot)
        order.push_back(slot);
    return order;
}

// A lesson taken before the run (pinned into pckb3, or kept in pckb3bak).
inline FixtureRow takenSlot(const std::string& classCode, int slot, const std::string& course,
                            const std::string& teacher) {
    return {{fields::SlotClassCode, classCode},
            {fields::SlotKey, slotKey(classCode, slot)},
            {fields::Course, course},
            {fields::SlotTeacher, teacher},
            {fields::SlotTaken, "*"}};
}

// Pins a lesson into the slot record of that key, as the fixed lessons screen leaves it.
inline void pin(ProgramFolder& folder, const std::string& classCode, int slot, const std::string& course,
                const std::string& teacher) {
    Table& table = folder.table(tables::SlotTable);
    const int number = table.seek(fields::SlotKey, slotKey(classCode, slot));
    ASSERT_NE(number, 0) << classCode << " " << slot;
    table.setText(number, fields::Course, gbk(course));
    table.setText(number, fields::SlotTeacher, gbk(teacher));
    table.setText(number, fields::SlotTaken, "*");
}

inline void writeClasses(ProgramFolder& folder,
                         const std::vector<std::pair<std::string, std::string>>& classes) {
    std::vector<FixtureRow> rows;
    for (const auto& [code, name] : classes)
        rows.push_back({{fields::ClassCode, code}, {fields::ClassName, name}});
    appendRows(folder.table(tables::ClassPlan), rows);
}

inline std::string utf8Trimmed(std::string_view gbkText) {
    return utf8FromGbk(trimRight(gbkText));
}

// A week as its 49 cells (UTF-8, trailing blanks removed); index 0 unused.
using Week = std::vector<std::string>;

inline Week weekOf(const Table& table, int number) {
    Week week(SlotsPerWeek + 1);
    for (int slot = 1; slot <= SlotsPerWeek; ++slot)
        week[static_cast<std::size_t>(slot)] = utf8Trimmed(table.text(number, slotFieldName(slot)));
    return week;
}

// The class timetables by class code, the teacher timetables by name.
inline std::map<std::string, Week> classWeeks(ProgramFolder& folder) {
    std::map<std::string, Week> weeks;
    const Table& table = folder.table(tables::ClassTimetables);
    for (int number = 1; number <= table.recordCount(); ++number)
        weeks.emplace(utf8Trimmed(table.text(number, fields::ClassCode)), weekOf(table, number));
    return weeks;
}

inline std::map<std::string, Week> teacherWeeks(ProgramFolder& folder) {
    std::map<std::string, Week> weeks;
    const Table& table = folder.table(tables::TeacherTimetables);
    for (int number = 1; number <= table.recordCount(); ++number)
        weeks.emplace(utf8Trimmed(table.text(number, fields::TeacherName)), weekOf(table, number));
    return weeks;
}

// The slots of a class that hold a lesson of that teacher, in ascending slot order, read from pckb3.
inline std::vector<int> slotsOf(ProgramFolder& folder, const std::string& classCode,
                                const std::string& teacher) {
    std::vector<int> found;
    const Table& table = folder.table(tables::SlotTable);
    for (int number : table.order(fields::SlotKey))
        if (textEqual(table.text(number, fields::SlotClassCode), classCode) &&
            textEqual(table.text(number, fields::SlotTeacher), gbk(teacher)) &&
            !isBlank(table.text(number, fields::SlotTaken)))
            found.push_back(slotOfKey(table.text(number, fields::SlotKey)));
    return found;
}

// The slot numbers of the busy list pcmz, in stored order.
inline std::vector<int> busyList(ProgramFolder& folder) {
    std::vector<int> numbers;
    const Table& table = folder.table(tables::BusyList);
    for (int number = 1; number <= table.recordCount(); ++number)
        numbers.push_back(std::stoi(table.text(number, fields::BusySlot)));
    return numbers;
}

inline QByteArray fileBytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The single pass alone, worked out in memory on the tables as they stand (nothing is written): what a
// failed run must leave in the tables.
struct PassAlone {
    SlotTable slotTable;
    LoadList load;
    PlacementResult result;
};

inline PassAlone passAlone(ProgramFolder& folder) {
    PassAlone pass{
        SlotTable::read(folder.table(tables::SlotTable)), LoadList::read(folder.table(tables::LoadList)), {}};
    mergeKeptLessons(SlotTable::read(folder.table(tables::KeptFixedLessons)), pass.slotTable, pass.load);
    pass.result = placeLessons(pass.slotTable, pass.load);
    folder.closeAll();
    return pass;
}

// The slot table, the load list with its handled marks and the busy list are exactly as the pass left them.
inline void expectTablesAsThePassLeftThem(ProgramFolder& folder, const PassAlone& pass) {
    const Table& slotTable = folder.table(tables::SlotTable);
    ASSERT_EQ(slotTable.recordCount(), static_cast<int>(pass.slotTable.records.size()));
    for (const SlotRecord& slot : pass.slotTable.records) {
        EXPECT_EQ(slotTable.text(slot.number, fields::SlotKey), slot.key);
        EXPECT_EQ(slotTable.text(slot.number, fields::Course), slot.course) << slot.key;
        EXPECT_EQ(slotTable.text(slot.number, fields::SlotTeacher), slot.teacher) << slot.key;
        EXPECT_EQ(slotTable.text(slot.number, fields::SlotTaken), slot.mark) << slot.key;
    }
    const Table& load = folder.table(tables::LoadList);
    ASSERT_EQ(load.recordCount(), static_cast<int>(pass.load.records.size()));
    for (int number = 1; number <= load.recordCount(); ++number) {
        const LoadRecord& record = pass.load.records[static_cast<std::size_t>(number - 1)];
        EXPECT_EQ(load.number(number, fields::Periods), record.periods);
        EXPECT_EQ(load.isDeleted(number), record.handled) << "load record " << number;
    }
    const Table& busy = folder.table(tables::BusyList);
    ASSERT_EQ(busy.recordCount(), static_cast<int>(pass.result.busyList.size()));
    for (int number = 1; number <= busy.recordCount(); ++number)
        EXPECT_EQ(busy.text(number, fields::BusySlot),
                  pass.result.busyList[static_cast<std::size_t>(number - 1)]);
}

} // namespace tavrin::test
