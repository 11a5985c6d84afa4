#include "kept_lessons_merge.h"

#include "data/gbk_text.h"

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

void mergeKeptLessons(const SlotTable& kept, SlotTable& slotTable, LoadList& load) {
    // A search by key finds the first slot record of that key.
    std::unordered_map<std::string, std::size_t> byKey;
    for (std::size_t position = 0; position < slotTable.records.size(); ++position)
        byKey.try_emplace(textKey(slotTable.records[position].key), position);

    std::unordered_set<std::string> classesChanged;
    std::vector<bool> usedUp(load.records.size(), false);
    for (const SlotRecord& lesson : kept.records) {
        if (!lesson.holdsLesson())
            continue;
        const auto found = byKey.find(textKey(lesson.key));
        if (found == byKey.end())
            continue;
        SlotRecord& slot = slotTable.records[found->second];
        if (!slot.isFree())
            continue;
        const std::string course = fitToWidth(lesson.course, slotTable.courseWidth);
        const std::size_t position = periodLeft(load, slot.keyClass(), course, slotTable.courseWidth);
        if (position == load.records.size())
            continue;
        LoadRecord& record = load.records[position];
        slotTable.writeLesson(slot, course, record.teacher);
        usedUp[position] = --record.periods == 0;
        classesChanged.insert(textKey(record.classCode));
    }
    if (classesChanged.empty())
        return;
    std::vector<LoadRecord> left;
    for (std::size_t position = 0; position < load.records.size(); ++position)
        if (!usedUp[position])
            left.push_back(std::move(load.records[position]));
    load.records = std::move(left);
    recountClassTotals(load, classesChanged);
}

} // namespace tavrin
