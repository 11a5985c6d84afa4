#include "fixed_lessons.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/gbk_text.h"
#include "dbf/table_set_commit.h"

#include <algorithm>
#include <map>
#include <vector>

namespace tavrin {

namespace {

bool isTaken(const Table& slotTable, int number) {
    return textEqual(slotTable.text(number, fields::SlotTaken), "*");
}

// The class codes of the range in class-code order.
std::vector<std::string> classesOfRange(const Table& classes, const FixedLessonRange& range) {
    std::vector<std::string> codes;
    for (int number : classes.order(fields::ClassCode)) {
        const std::string code = classes.text(number, fields::ClassCode);
        const bool inRange =
            range.kind == FixedLessonRange::Kind::WholeSchool ||
            (range.kind == FixedLessonRange::Kind::Grade && textEqual(gradeCode(code), range.chosen.code)) ||
            (range.kind == FixedLessonRange::Kind::Class && textEqual(code, range.chosen.code));
        if (inRange)
            codes.push_back(code);
    }
    if (range.kind == FixedLessonRange::Kind::Class && codes.size() > 1)
        codes.resize(1); // one class, even where two records share its code
    return codes;
}

// The named teachers who already teach in this slot, in any class.
std::vector<std::string> teachersInSlot(const Table& slotTable, int slot) {
    std::vector<std::string> teachers;
    for (int number = 1; number <= slotTable.recordCount(); ++number) {
        const std::string teacher(trimRight(slotTable.text(number, fields::SlotTeacher)));
        if (!teacher.empty() && isTaken(slotTable, number) &&
            slotOfKey(slotTable.text(number, fields::SlotKey)) == slot)
            teachers.push_back(teacher);
    }
    return teachers;
}

// Whether a lesson of the course (as far as the slot's course field holds it) stands in one of the
// class's slots.
bool holdsCourse(const Table& slotTable, std::string_view classCode, std::string_view course) {
    const std::string inSlot =
        cutToWidth(course, static_cast<std::size_t>(slotTable.fieldWidth(fields::Course)));
    return slotTable.locate([&](const Record& record) {
        return textEqual(record.text(fields::SlotClassCode), classCode) &&
               textEqual(record.text(fields::SlotTaken), "*") &&
               textEqual(record.text(fields::Course), inSlot);
    }) != 0;
}

bool contains(const std::vector<std::string>& names, std::string_view name) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& each) { return textEqual(each, name); });
}

// Pins one cell for every class of the range. Load records that reach 0 are marked deleted.
void pinSlot(Table& load, Table& slotTable, const std::vector<std::string>& classCodes, int slot,
             const std::string& course, PinOutcome& outcome) {
    std::vector<std::string> busyTeachers = teachersInSlot(slotTable, slot);
    for (const std::string& code : classCodes) {
        const int loadRecord = load.locate([&](const Record& record) {
            return textEqual(record.text(fields::LoadClassCode), code) &&
                   textEqual(record.text(fields::Course), course) && record.number(fields::Periods) > 0;
        });
        const int slotRecord = slotTable.seek(fields::SlotKey, slotKey(code, slot));
        if (slotRecord == 0)
            continue; // above the class's weekly total
        if (loadRecord == 0) {
            // Periods used up by earlier pins are told; a course the class is not taught is no pin at all.
            if (holdsCourse(slotTable, code, course))
                outcome.refused.push_back({code, slot, course, {}, RefusedPin::Reason::NoPeriodLeft});
            continue;
        }
        const std::string teacher(trimRight(load.text(loadRecord, fields::TeacherName)));
        // A lesson already there would lose its period: it is counted neither in the load nor in the slot.
        if (isTaken(slotTable, slotRecord)) {
            outcome.refused.push_back({code, slot, course, teacher, RefusedPin::Reason::SlotTaken});
            continue;
        }
        if (!teacher.empty() && contains(busyTeachers, teacher)) {
            outcome.refused.push_back({code, slot, course, teacher, RefusedPin::Reason::TeacherBusy});
            continue;
        }
        slotTable.setText(slotRecord, fields::Course, course);
        slotTable.setText(slotRecord, fields::SlotTeacher, teacher);
        slotTable.setText(slotRecord, fields::SlotTaken, "*");
        if (!teacher.empty())
            busyTeachers.push_back(teacher);
        const double periodsLeft = load.number(loadRecord, fields::Periods) - 1;
        load.setNumber(loadRecord, fields::Periods, periodsLeft);
        if (periodsLeft <= 0)
            load.setDeleted(loadRecord, true);
        ++outcome.pinned;
    }
}

// 课时总数 of every load record of these classes becomes the class's periods still to place. Whether a
// record changed.
bool recountClassTotals(Table& load, const std::vector<std::string>& classCodes) {
    std::map<std::string, double> periodsOfClass;
    for (const std::string& code : classCodes)
        periodsOfClass.emplace(std::string(trimRight(code)), 0);
    for (int number = 1; number <= load.recordCount(); ++number) {
        const auto it = periodsOfClass.find(std::string(trimRight(load.text(number, fields::LoadClassCode))));
        if (it != periodsOfClass.end())
            it->second += load.number(number, fields::Periods);
    }
    bool changed = false;
    for (int number = 1; number <= load.recordCount(); ++number) {
        const auto it = periodsOfClass.find(std::string(trimRight(load.text(number, fields::LoadClassCode))));
        if (it != periodsOfClass.end() && load.number(number, fields::ClassTotal) != it->second) {
            load.setNumber(number, fields::ClassTotal, it->second);
            changed = true;
        }
    }
    return changed;
}

} // namespace

PinOutcome pinFixedLessons(ProgramFolder& folder, const FixedLessonRange& range,
                           const FixedLessonCells& cells) {
    PinOutcome outcome;
    const Table& classes = folder.table(tables::ClassPlan);
    // The pins and the periods they take go into place together: a crash leaves both tables as before the
    // confirmation or both as after it, never a pin whose period is still counted.
    TableSetCommit commit(folder);
    Table& load = commit.stageCopy(tables::LoadList);
    Table& slotTable = commit.stageCopy(tables::SlotTable);
    // A grade or class not chosen yet pins nothing; the recount below still runs.
    const bool chosen = range.kind == FixedLessonRange::Kind::WholeSchool || !isBlank(range.chosen.code);
    const std::vector<std::string> classCodes =
        chosen ? classesOfRange(classes, range) : std::vector<std::string>{};
    bool packed = false;
    for (int slot = 1; chosen && slot <= SlotsPerWeek; ++slot) {
        const std::string& course = cells[static_cast<std::size_t>(slot - 1)];
        if (isBlank(course))
            continue;
        pinSlot(load, slotTable, classCodes, slot, course, outcome);
        // A load record used up goes for good before the next slot is served.
        if (load.count([](const Record& record) { return record.deleted(); }) > 0) {
            load.pack();
            packed = true;
        }
    }
    // A grade recounts its own classes; the whole school and a single class recount every class.
    const bool recounted = recountClassTotals(
        load, range.kind == FixedLessonRange::Kind::Grade ? classCodes : classesOfRange(classes, {}));
    // A confirmation that changes nothing writes nothing.
    if (outcome.pinned > 0 || packed || recounted)
        commit.commit();
    return outcome;
}

} // namespace tavrin
