#include "kept_lessons_merge.h"

#include "dbf/gbk_text.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace tavrin {

namespace {

std::string textKey(std::string_view text) {
    return std::string(trimRight(text));
}

// The first load record of the class and course (as the slot table holds a course) with a period left;
// the size of the list when there is none.
std::size_t periodLeft(const LoadList& load, std::string_view classCode, std::string_view course,
                       std::size_t courseWidth) {
    std::size_t position = 0;
    for (const LoadRecord& record : load.records) {
        if (record.periods > 0 && textEqual(record.classCode, classCode) &&
            textEqual(fitToWidth(record.course, courseWidth), course))
            break;
        ++position;
    }
    return position;
}

void recountClassTotals(LoadList& load, const std::unordered_set<std::string>& classes) {
    std::unordered_map<std::string, int> totals;
    for (const LoadRecord& record : load.records)
        if (classes.count(textKey(record.classCode)))
            totals[textKey(record.classCode)] += record.periods;
    for (LoadRecord& record : load.records)
        if (const auto found = totals.find(textKey(record.classCode)); found != totals.end())
            record.classTotal = found->second;
}

} // namespace

std::vector<RefusedPin> mergeKeptLessons(const SlotTable& kept, SlotTable& slotTable, LoadList& load) {
    // A search by key finds the first slot record of that key.
    std::unordered_map<std::string, std::size_t> byKey;
    // The slot numbers in which each named teacher already teaches, by pin or by a lesson merged before.
    std::unordered_map<std::string, std::unordered_set<int>> busySlots;
    for (std::size_t position = 0; position < slotTable.records.size(); ++position) {
        const SlotRecord& slot = slotTable.records[position];
        byKey.try_emplace(textKey(slot.key), position);
        if (slot.holdsLesson() && !isBlank(slot.teacher))
            busySlots[textKey(slot.teacher)].insert(slotOfKey(slot.key));
    }

    std::vector<RefusedPin> refused;
    std::unordered_set<std::string> classesChanged;
    std::vector<bool> usedUp(load.records.size(), false);
    for (const SlotRecord& lesson : kept.records) {
        if (!lesson.holdsLesson())
            continue;
        const int slotNumber = slotOfKey(lesson.key);
        const auto refuse = [&](RefusedPin::Reason reason, std::string_view teacher) {
            refused.push_back({std::string(lesson.keyClass()), slotNumber,
                               std::string(trimRight(lesson.course)), std::string(trimRight(teacher)),
                               reason});
        };
        const auto found = byKey.find(textKey(lesson.key));
        if (found == byKey.end()) {
            refuse(RefusedPin::Reason::NoSlot, lesson.teacher);
            continue;
        }
        SlotRecord& slot = slotTable.records[found->second];
        if (!slot.isFree()) {
            // The copy of a pin made since the initialisation finds its pin there: nothing is lost.
            if (!textEqual(slot.course, lesson.course))
                refuse(RefusedPin::Reason::SlotTaken, lesson.teacher);
            continue;
        }
        const std::string course = fitToWidth(lesson.course, slotTable.courseWidth);
        const std::size_t position = periodLeft(load, slot.keyClass(), course, slotTable.courseWidth);
        if (position == load.records.size()) {
            refuse(RefusedPin::Reason::NoPeriodLeft, lesson.teacher);
            continue;
        }
        LoadRecord& record = load.records[position];
        // The lesson is given the teacher the plan names now, who may teach another class in that slot.
        if (!isBlank(record.teacher) && !busySlots[textKey(record.teacher)].insert(slotNumber).second) {
            refuse(RefusedPin::Reason::TeacherBusy, record.teacher);
            continue;
        }
        slotTable.writeLesson(slot, course, record.teacher);
        usedUp[position] = --record.periods == 0;
        classesChanged.insert(textKey(record.classCode));
    }
    if (classesChanged.empty())
        return refused;
    std::vector<LoadRecord> left;
    for (std::size_t position = 0; position < load.records.size(); ++position)
        if (!usedUp[position])
            left.push_back(std::move(load.records[position]));
    load.records = std::move(left);
    recountClassTotals(load, classesChanged);
    return refused;
}

} // namespace tavrin
