#include "completion_model.h"

#include "dbf/gbk_text.h"

#include <algorithm>
#include <unordered_map>

namespace tavrin {

namespace {

std::string textKey(std::string_view text) {
    return std::string(trimRight(text));
}

} // namespace

CompletionModel::CompletionModel(const SlotTable& table, const LoadList& load, const PlacementResult& pass) {
    std::vector<bool> placedByPass(table.records.size(), false);
    for (const PlacedLesson& lesson : pass.lessons)
        placedByPass[lesson.slot] = true;

    std::unordered_map<std::uint16_t, int> timeOfCode;
    for (const SlotRecord& slot : table.records)
        if (timeOfCode.try_emplace(slot.slotCode(), timeCount()).second)
            timeTexts_.push_back(slot.slotText());
    const auto time = [&](const SlotRecord& slot) { return timeOfCode.at(slot.slotCode()); };

    std::unordered_map<std::string, int> classOfKey;
    const auto classOf = [&](std::string_view code) {
        const auto [found, added] = classOfKey.try_emplace(textKey(code), static_cast<int>(classes_.size()));
        if (added)
            classes_.push_back({std::string(code), std::vector<int>(timeTexts_.size(), None), 0, 0});
        return found->second;
    };

    // The lessons from before the run are the pass's own blocks for their teacher, found by the text the
    // slot holds.
    std::unordered_map<std::string, std::vector<int>> timesBeforeByTeacher;
    for (std::size_t position = 0; position < table.records.size(); ++position) {
        const SlotRecord& slot = table.records[position];
        const int classIndex = classOf(slot.classCode);
        if (slot.holdsLesson() && !placedByPass[position]) {
            if (!isBlank(slot.teacher))
                timesBeforeByTeacher[textKey(slot.teacher)].push_back(time(slot));
            continue;
        }
        freeable_.push_back(position);
        int& usable =
            classes_[static_cast<std::size_t>(classIndex)].slotAt[static_cast<std::size_t>(time(slot))];
        if (usable == None) {
            usable = static_cast<int>(position);
            ++classes_[static_cast<std::size_t>(classIndex)].usable;
        }
    }

    std::unordered_map<std::string, int> teacherOfName;
    std::vector<int> unitsOfRecord(load.records.size(), 0);
    for (std::size_t position = 0; position < load.records.size(); ++position) {
        const LoadRecord& record = load.records[position];
        const auto [found, added] =
            teacherOfName.try_emplace(textKey(record.teacher), static_cast<int>(teachers_.size()));
        if (added) {
            Teacher teacher{record.teacher, std::vector<bool>(timeTexts_.size(), false), 0, 0};
            if (!isBlank(record.teacher))
                if (const auto before = timesBeforeByTeacher.find(textKey(record.teacher));
                    before != timesBeforeByTeacher.end())
                    for (int pinnedTime : before->second)
                        teacher.pinned[static_cast<std::size_t>(pinnedTime)] = true;
            teacher.pinnedTimes =
                static_cast<int>(std::count(teacher.pinned.begin(), teacher.pinned.end(), true));
            teachers_.push_back(std::move(teacher));
            classesOfTeacher_.emplace_back();
        }
        const int teacher = found->second;
        const int classIndex = classOf(record.classCode);
        std::vector<int>& classesOfTeacher = classesOfTeacher_[static_cast<std::size_t>(teacher)];
        if (std::find(classesOfTeacher.begin(), classesOfTeacher.end(), classIndex) == classesOfTeacher.end())
            classesOfTeacher.push_back(classIndex);
        if (isBlank(record.course))
            continue;
        for (int period = 0; period < record.periods; ++period)
            units_.push_back({classIndex, teacher, position, None});
        classes_[static_cast<std::size_t>(classIndex)].lessons += std::max(record.periods, 0);
        teachers_[static_cast<std::size_t>(teacher)].lessons += std::max(record.periods, 0);
    }

    // The units of a record, in order, take the slots the pass gave its lessons; a lesson the rules would
    // not allow (none should be) is left to be placed again.
    std::vector<std::size_t> firstUnitOfRecord(load.records.size() + 1, 0);
    for (const Unit& unit : units_)
        ++firstUnitOfRecord[unit.record + 1];
    for (std::size_t position = 1; position < firstUnitOfRecord.size(); ++position)
        firstUnitOfRecord[position] += firstUnitOfRecord[position - 1];
    std::vector<bool> teacherBusy(teachers_.size() * timeTexts_.size(), false);
    for (const PlacedLesson& lesson : pass.lessons) {
        const SlotRecord& slot = table.records[lesson.slot];
        int& taken = unitsOfRecord[lesson.record];
        const std::size_t unitIndex = firstUnitOfRecord[lesson.record] + static_cast<std::size_t>(taken);
        if (!slot.holdsLesson() || unitIndex >= firstUnitOfRecord[lesson.record + 1])
            continue;
        Unit& unit = units_[unitIndex];
        const int slotTime = time(slot);
        const std::size_t busy =
            static_cast<std::size_t>(unit.teacher) * timeTexts_.size() + static_cast<std::size_t>(slotTime);
        if (slotPosition(unit.classIndex, slotTime) != static_cast<int>(lesson.slot) || teacherBusy[busy] ||
            !allowed(unit.teacher, slotTime))
            continue;
        teacherBusy[busy] = true;
        unit.time = slotTime;
        ++taken;
    }
}

std::vector<std::string> CompletionModel::writeInto(SlotTable& table, LoadList& load) const {
    for (std::size_t position : freeable_) {
        SlotRecord& slot = table.records[position];
        if (!slot.isFree()) {
            slot.course = std::string(slot.course.size(), ' ');
            slot.teacher = std::string(slot.teacher.size(), ' ');
            slot.makeFree();
        }
    }
    for (const Unit& unit : units_)
        table.writeLesson(table.records[static_cast<std::size_t>(slotPosition(unit.classIndex, unit.time))],
                          load.records[unit.record].course,
                          teachers_[static_cast<std::size_t>(unit.teacher)].name);
    for (LoadRecord& record : load.records)
        record.handled = false;

    // The pass leaves the busy list of its last teacher: the teacher's slots class after class, each class's
    // in the order the class's slots are stored.
    std::vector<std::string> busyList;
    if (teachers_.empty())
        return busyList;
    const int last = static_cast<int>(teachers_.size()) - 1;
    for (int classIndex : classesOfTeacher_.back()) {
        std::vector<int> positions;
        for (const Unit& unit : units_)
            if (unit.teacher == last && unit.classIndex == classIndex)
                positions.push_back(slotPosition(classIndex, unit.time));
        std::sort(positions.begin(), positions.end());
        for (int position : positions)
            busyList.push_back(table.records[static_cast<std::size_t>(position)].slotText());
    }
    return busyList;
}

} // namespace tavrin
