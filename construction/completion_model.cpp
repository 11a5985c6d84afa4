/*
 * Numbers classes, teachers and times with small indices so that a search can move lessons by
 * changing the time of a unit. One constructor starts from the slot table, the load list and the
 * lessons the pass placed; the other starts from the cells of the current class timetables. Both
 * leave in slotAt the slot records a class may use and in pinned the times a teacher has lost.
 * After the units have been moved, writeInto puts a completion back into the slot table, while
 * classWeeks turns an improvement into cells.
 */
#include "completion_model.h"

#include "data/week_grid.h"
#include "dbf/gbk_text.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <unordered_map>

namespace tavrin {

namespace {

// Codes and names come padded to field widths that may differ between tables; without the trailing
// blanks they meet under one map key.
std::string textKey(std::string_view text) {
    return std::string(trimRight(text));
}

} // namespace

CompletionModel::CompletionModel(const SlotTable& table, const LoadList& load, const PlacementResult& pass) {
    // A slot that holds a lesson but is not marked here was filled before the run, which is what
    // separates kept lessons from the pass's own below.
    std::vector<bool> placedByPass(table.records.size(), false);
    for (const PlacedLesson& lesson : pass.lessons)
        placedByPass[lesson.slot] = true;

    // Times are numbered in the order their slot codes first occur in the table, not by slot
    // number: if the first record is for slot 03, time 0 stands for slot 3. This must be finished
    // before classOf or a teacher is created, as their vectors are sized by the number of times.
    std::unordered_map<std::uint16_t, int> timeOfCode;
    for (const SlotRecord& slot : table.records)
        if (timeOfCode.try_emplace(slot.slotCode(), timeCount()).second)
            timeTexts_.push_back(slot.slotText());
    const auto time = [&](const SlotRecord& slot) { return timeOfCode.at(slot.slotCode()); };

    std::unordered_map<std::string, int> classOfKey;
    // Gives a class its index at first sight. A class met only in the load list has None at every
    // time, so none of its lessons can be placed.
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
        // Each slot not held before the run can be freed, but only the first one for a class and
        // time becomes usable. A second record for the same pair is cleared by writeInto and gets
        // no unit.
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
        // Teachers are numbered by first occurrence in the load list, and the blank name gets one
        // entry like any other. Its lessons from before the run were not collected above, so it
        // starts with no pinned time.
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
        // Noted before the check for a blank course, so a class counts here even if the record
        // yields no units. The order of this list decides the order of the busy list in writeInto.
        std::vector<int>& classesOfTeacher = classesOfTeacher_[static_cast<std::size_t>(teacher)];
        if (std::find(classesOfTeacher.begin(), classesOfTeacher.end(), classIndex) == classesOfTeacher.end())
            classesOfTeacher.push_back(classIndex);
        if (isBlank(record.course))
            continue;
        for (int period = 0; period < record.periods; ++period)
            units_.push_back({classIndex, teacher, position, None});
        // A negative period count makes no units in the loop above, so it must not lower the
        // totals either.
        classes_[static_cast<std::size_t>(classIndex)].lessons += std::max(record.periods, 0);
        teachers_[static_cast<std::size_t>(teacher)].lessons += std::max(record.periods, 0);
    }

    // The units of a record, in order, take the slots the pass gave its lessons; a lesson the rules would
    // not allow (none should be) is left to be placed again.
    std::vector<std::size_t> firstUnitOfRecord(load.records.size() + 1, 0);
    // Units stand in load list order, so counts and running sums give each record its range.
    // Records with 2, 0 and 3 units give 0, 2, 2, 5: record 2 owns units 2 to 4, and record 1 has
    // an empty range.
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
        // One flat array holds a row of times per teacher: with 49 times, teacher 2 at time 5 is
        // entry 2 * 49 + 5 = 103.
        const std::size_t busy =
            static_cast<std::size_t>(unit.teacher) * timeTexts_.size() + static_cast<std::size_t>(slotTime);
        // The slot must be the very record the model uses for this class and time, and the teacher
        // must be free then. The count in taken rises only on acceptance, so the next lesson of
        // the record is tried on the same unit, and units without a time end up last in their
        // record.
        if (slotPosition(unit.classIndex, slotTime) != static_cast<int>(lesson.slot) || teacherBusy[busy] ||
            !allowed(unit.teacher, slotTime))
            continue;
        teacherBusy[busy] = true;
        unit.time = slotTime;
        ++taken;
    }
}

namespace {

// The slot records of each class by the class code of their key: the class's slot n is record
// slotRecord[n] when the class's records are its slots 1 ... k, each once, as the initialisation makes
// them. A class whose records are otherwise (a slot table the initialisation did not make) gets none: its
// week is not known, so its lessons stay where they stand.
std::unordered_map<std::string, std::vector<int>> slotRecordsOfClasses(const SlotTable& slotTable) {
    std::unordered_map<std::string, std::vector<int>> byClass;
    for (std::size_t position = 0; position < slotTable.records.size(); ++position) {
        const SlotRecord& slot = slotTable.records[position];
        std::vector<int>& records = byClass[textKey(slot.keyClass())];
        if (records.empty())
            records.assign(SlotsPerWeek + 1, CompletionModel::None);
        const int number = slotOfKey(slot.key);
        // Clamping keeps the mark inside the vector: number 0 marks entry 0 and number 52 marks
        // entry 49. The mark -2 differs from None, so a slot met a third time stays irregular, and
        // it fails both tests below wherever it lands.
        int& record = records[static_cast<std::size_t>(std::clamp(number, 0, SlotsPerWeek))];
        // A number outside the week, or a slot met twice, makes the class's records irregular.
        record = number < 1 || number > SlotsPerWeek || record != CompletionModel::None
                     ? -2
                     : static_cast<int>(position);
    }
    for (auto& [code, records] : byClass) {
        // The first gap after slot 1 must also be the end. Slots 1, 2 and 4 put last at 3, and the
        // record found at 4 makes the class irregular.
        const auto last = std::find(records.begin() + 1, records.end(), CompletionModel::None);
        const bool regular =
            records[0] == CompletionModel::None &&
            std::all_of(records.begin() + 1, last, [](int record) { return record >= 0; }) &&
            std::all_of(last, records.end(), [](int record) { return record == CompletionModel::None; });
        if (!regular)
            std::fill(records.begin(), records.end(), CompletionModel::None);
    }
    return byClass;
}

} // namespace

CompletionModel::CompletionModel(const CurrentTimetable& timetable) {
    // Here time is always slot - 1, and the text lets slotOfTime turn it back into the slot
    // number.
    for (int slot = 1; slot <= SlotsPerWeek; ++slot)
        timeTexts_.push_back(twoDigits(slot));
    const std::unordered_map<std::string, std::vector<int>> slotRecords =
        slotRecordsOfClasses(timetable.slotRecords);

    // The fixed lessons by class code and slot, and how many lessons each named teacher has at each time.
    std::multimap<std::pair<std::string, int>, const SlotRecord*> fixedAt;
    // A multimap, because several fixed lessons may be kept for the same class and slot.
    for (const SlotRecord& fixed : timetable.fixedLessons.records)
        if (fixed.holdsLesson())
            fixedAt.emplace(std::pair{textKey(fixed.keyClass()), slotOfKey(fixed.key)}, &fixed);
    // Counted over all classes before any lesson is sorted into unit or held, since a clash may be
    // with a class that comes later. New arrays start at zero.
    std::unordered_map<std::string, std::array<int, SlotsPerWeek + 1>> lessonsAtSlot;
    for (const ClassWeek& week : timetable.classes)
        for (int slot = 1; slot <= SlotsPerWeek; ++slot) {
            const std::string teacher = teacherOfClassCell(week.cells[static_cast<std::size_t>(slot)]);
            if (!teacher.empty())
                ++lessonsAtSlot.try_emplace(teacher).first->second[static_cast<std::size_t>(slot)];
        }

    std::unordered_map<std::string, int> teacherOfName;
    const auto teacherOf = [&](const std::string& cell) {
        const std::string name = teacherOfClassCell(cell);
        if (name.empty())
            return None;
        const auto [found, added] = teacherOfName.try_emplace(name, static_cast<int>(teachers_.size()));
        if (added)
            teachers_.push_back(
                {fitToWidth(name, TeacherNameWidth), std::vector<bool>(SlotsPerWeek, false), 0, 0});
        return found->second;
    };
    std::set<std::string> codesSeen;
    for (std::size_t classIndex = 0; classIndex < timetable.classes.size(); ++classIndex) {
        const ClassWeek& week = timetable.classes[classIndex];
        const std::string code = textKey(week.code);
        // The class index equals the position in timetable.classes, also for a repeated code;
        // classWeeks relies on this.
        classes_.push_back({week.code, std::vector<int>(SlotsPerWeek, None), 0, 0, 0});
        ClassSlots& one = classes_.back();
        // Only the first record of a code is the class the slot records belong to, as the assembly has it.
        const auto records = slotRecords.find(code);
        const bool ownsSlots = codesSeen.insert(code).second && records != slotRecords.end();
        // Starts anew for each class, so the same course name in two classes makes two entries in
        // courses_.
        std::unordered_map<std::string, int> courseOfName;
        int lessonDays = 0;
        for (int slot = 1; slot <= SlotsPerWeek; ++slot) {
            const std::string& cell = week.cells[static_cast<std::size_t>(slot)];
            const int time = slot - 1;
            const int record = ownsSlots ? records->second[static_cast<std::size_t>(slot)] : None;
            if (record != None)
                one.days |= 1 << (dayPeriodOfSlot(slot).day - 1);
            // An empty slot with a record is a place a lesson can move to, so it counts as usable
            // but makes no unit.
            if (isBlank(cell)) {
                if (record != None) {
                    one.slotAt[static_cast<std::size_t>(time)] = record;
                    ++one.usable;
                }
                continue;
            }
            lessonDays |= 1 << (dayPeriodOfSlot(slot).day - 1);
            const std::string course = textKey(courseOfClassCell(cell));
            const auto [found, added] = courseOfName.try_emplace(course, static_cast<int>(courses_.size()));
            if (added)
                courses_.push_back({static_cast<int>(classIndex), course, 0});
            // Counted before the lesson is judged held or movable, so the total covers both.
            ++courses_[static_cast<std::size_t>(found->second)].lessons;
            const int teacher = teacherOf(cell);
            const std::string teacherName = teacherOfClassCell(cell);
            // Of the fixed lessons kept for the slot, the one that stands there holds it.
            const auto [first, last] = fixedAt.equal_range({code, slot});
            const bool heldByPin = std::any_of(first, last, [&](const auto& fixed) {
                return textEqual(fixed.second->course, course) &&
                       textEqual(fixed.second->teacher, teacherName);
            });
            // Two lessons of a teacher in slot 5 give a count of 2, and each of them is held when
            // its own class is reached. The lookup finds an entry because the names were counted
            // from these same cells.
            const bool clashes =
                teacher != None && lessonsAtSlot.at(teacherName)[static_cast<std::size_t>(slot)] > 1;
            // For a held lesson slotAt stays None, which closes the slot to the units of the
            // class, and the pin closes the time to the teacher's lessons in other classes.
            if (record == None || heldByPin || clashes) {
                held_.push_back({static_cast<int>(classIndex), teacher, found->second, time});
                if (teacher != None)
                    teachers_[static_cast<std::size_t>(teacher)].pinned[static_cast<std::size_t>(time)] =
                        true;
                continue;
            }
            // The record member keeps the slot the lesson stood in, from which classWeeks fetches
            // the cell text, while time starts at the same slot and may change.
            units_.push_back(
                {static_cast<int>(classIndex), teacher, static_cast<std::size_t>(slot), time, found->second});
            one.slotAt[static_cast<std::size_t>(time)] = record;
            ++one.usable;
            ++one.lessons;
            if (teacher != None)
                ++teachers_[static_cast<std::size_t>(teacher)].lessons;
        }
        // The week of a class is the days of its slot records: a lesson the office put on another day does
        // not make every course owe that day a lesson. A class without records has the days of its lessons.
        if (one.days == 0)
            one.days = lessonDays;
    }
    // Counted only now, since a later class may still pin a time of a teacher met earlier. Several
    // held lessons at one time count once.
    for (Teacher& teacher : teachers_)
        teacher.pinnedTimes =
            static_cast<int>(std::count(teacher.pinned.begin(), teacher.pinned.end(), true));
}

int CompletionModel::slotOfTime(int time) const {
    const std::string& text = timeTexts_[static_cast<std::size_t>(time)];
    // slotOfKey expects a whole key, so blanks stand in for the class code in front of the two
    // digits.
    return slotOfKey(std::string(ClassCodeWidth, ' ') + text);
}

std::vector<WeekCells> CompletionModel::classWeeks(const CurrentTimetable& timetable) const {
    std::vector<WeekCells> weeks;
    weeks.reserve(timetable.classes.size());
    for (const ClassWeek& week : timetable.classes)
        weeks.push_back(week.cells);
    // All old places are blanked before any lesson is written. In a single loop, a lesson moved
    // from slot 3 to slot 7 would be wiped when the unit that stood in slot 7 is blanked after it.
    // The text comes from the untouched timetable, so blanking loses nothing, and held lessons
    // keep their cells.
    for (const Unit& unit : units_) {
        std::string& cell = weeks[static_cast<std::size_t>(unit.classIndex)][unit.record];
        cell.assign(cell.size(), ' ');
    }
    for (const Unit& unit : units_)
        weeks[static_cast<std::size_t>(unit.classIndex)][static_cast<std::size_t>(slotOfTime(unit.time))] =
            timetable.classes[static_cast<std::size_t>(unit.classIndex)].cells[unit.record];
    return weeks;
}

std::vector<std::string> CompletionModel::writeInto(SlotTable& table, LoadList& load) const {
    // Slots are cleared first, including those the units will take again, so nothing remains in a
    // slot the new arrangement leaves empty. Blanks of the old length keep the field widths.
    // Lessons from before the run are not in this list and stay.
    for (std::size_t position : freeable_) {
        SlotRecord& slot = table.records[position];
        if (!slot.isFree()) {
            slot.course = std::string(slot.course.size(), ' ');
            slot.teacher = std::string(slot.teacher.size(), ' ');
            slot.makeFree();
        }
    }
    // A unit without a time would index slotAt with -1, hence the demand that each one has a time.
    // The name written is the one from the teacher's first load record, even where a later record
    // pads it differently.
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
    // The last teacher is the one whose name first occurs latest in the load list.
    // classesOfTeacher_ is filled by the completion constructor alone, so this step needs a model
    // made by it.
    const int last = static_cast<int>(teachers_.size()) - 1;
    for (int classIndex : classesOfTeacher_.back()) {
        std::vector<int> positions;
        for (const Unit& unit : units_)
            if (unit.teacher == last && unit.classIndex == classIndex)
                positions.push_back(slotPosition(classIndex, unit.time));
        // Units are in load list order and may have been moved, so their positions are sorted to
        // get the stored order within the class.
        std::sort(positions.begin(), positions.end());
        for (int position : positions)
            busyList.push_back(table.records[static_cast<std::size_t>(position)].slotText());
    }
    return busyList;
}

} // namespace tavrin
