#pragma once

#include "load_list.h"
#include "placement.h"
#include "slot_table.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tavrin {

// The timetable where the pass stopped, as the completion works on it: classes and teachers with the slot
// numbers (times) each may use, every lesson of the load list as one unit, and the time of each unit the
// pass placed. The rules are the pass's own: a unit goes only into a slot record of its class that no lesson
// held before the run, a teacher (the lessons without a teacher counting as one) has at most one unit at a
// time, and a named teacher's lessons from before the run (pinned or kept) take that time from the teacher
// in every class. A unit of a blank course needs no slot: the pass frees such a slot with the blocks.
class CompletionModel {
  public:
    static constexpr int None = -1;

    struct Unit {
        int classIndex = 0;
        int teacher = 0;
        std::size_t record = 0; // position in the load list
        int time = None;
    };
    struct ClassSlots {
        std::string code;        // p1 as stored, or the load record's class code when it has no slot
        std::vector<int> slotAt; // by time: position of the usable slot record, or None
        int usable = 0;
        int lessons = 0;
    };
    struct Teacher {
        std::string name; // as stored in the teacher's first load record
        std::vector<bool> pinned;
        int pinnedTimes = 0;
        int lessons = 0;
    };

    CompletionModel(const SlotTable& table, const LoadList& load, const PlacementResult& pass);

    int timeCount() const { return static_cast<int>(timeTexts_.size()); }
    const std::vector<ClassSlots>& classes() const { return classes_; }
    const std::vector<Teacher>& teachers() const { return teachers_; }
    std::vector<Unit>& units() { return units_; }
    const std::vector<Unit>& units() const { return units_; }

    bool usable(int classIndex, int time) const { return slotPosition(classIndex, time) != None; }
    int slotPosition(int classIndex, int time) const {
        return classes_[static_cast<std::size_t>(classIndex)].slotAt[static_cast<std::size_t>(time)];
    }
    bool allowed(int teacher, int time) const {
        return !teachers_[static_cast<std::size_t>(teacher)].pinned[static_cast<std::size_t>(time)];
    }

    // Writes the units into the slot table as the pass writes its lessons, frees every other slot the pass
    // used, removes the handled marks and returns the busy list the last teacher of the pass would leave.
    // Every unit must have a time.
    std::vector<std::string> writeInto(SlotTable& table, LoadList& load) const;

  private:
    std::vector<std::string> timeTexts_; // the two-digit slot number of each time
    std::vector<ClassSlots> classes_;
    std::vector<Teacher> teachers_;
    std::vector<Unit> units_;
    // For each teacher, the classes in the order they first occur among the teacher's records.
    std::vector<std::vector<int>> classesOfTeacher_;
    std::vector<std::size_t> freeable_; // slot positions no lesson held before the run
};

} // namespace tavrin
