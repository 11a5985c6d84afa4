#pragma once

#include "current_timetable.h"
#include "load_list.h"
#include "placement.h"
#include "slot_table.h"

#include "data/timetable_weeks.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tavrin {

// The school as the completion and the improvement work on it: classes and teachers with the slot numbers
// (times) each may use, every lesson that may move as one unit, and the time of each unit.
//
// For the completion it is the timetable where the pass stopped: every lesson of the load list is a unit,
// with the time the pass gave it, if any. The rules are the pass's own: a unit goes only into a slot record
// of its class that no lesson held before the run, a teacher (the lessons without a teacher counting as
// one) has at most one unit at a time, and a named teacher's lessons from before the run (pinned or kept)
// take that time from the teacher in every class. A unit of a blank course needs no slot: the pass frees
// such a slot with the blocks.
//
// For the improvement it is the timetable as the office has it, time t standing for slot t + 1. A lesson
// that may move is a unit; a lesson held where it stands (a fixed lesson of pckb3bak still in its slot, or
// one the improvement has no slot record to move it within) takes its slot from its class and its time
// from its teacher. A lesson without a teacher has no teacher (None) and is free of the clash rule, as in
// the hand swaps. Two lessons of one teacher at one time are both held: the improvement makes no clash
// and leaves one it finds to the office.
class CompletionModel {
  public:
    static constexpr int None = -1;

    struct Unit {
        int classIndex = 0;
        int teacher = 0;
        // The completion: position in the load list. The improvement: the slot the lesson stood in.
        std::size_t record = 0;
        int time = None;
        int course = None; // the improvement: the course of the class the lesson is of
    };
    struct ClassSlots {
        // The completion: p1 as stored, or the load record's class code when it has no slot. The
        // improvement: the class code of the record of pckb2, whose position is the class's index.
        std::string code;
        std::vector<int> slotAt; // by time: position of the usable slot record, or None
        int usable = 0;
        int lessons = 0;
        int days = 0; // the improvement: bit d - 1 for each day d of the class's week
    };
    // The improvement: one course of one class with every lesson of it, the held ones among them.
    struct Course {
        int classIndex = 0;
        std::string name; // GBK, as the cells show it, trailing blanks removed
        int lessons = 0;
    };
    // The improvement: a lesson that stays where it stands.
    struct HeldLesson {
        int classIndex = 0;
        int teacher = None;
        int course = 0;
        int time = 0;
    };
    struct Teacher {
        std::string name; // as stored in the teacher's first load record, or first cell for the improvement
        std::vector<bool> pinned; // by time: taken by a lesson from before the run, or a held one
        int pinnedTimes = 0;
        int lessons = 0;
    };

    CompletionModel(const SlotTable& table, const LoadList& load, const PlacementResult& pass);
    explicit CompletionModel(const CurrentTimetable& timetable);

    int timeCount() const { return static_cast<int>(timeTexts_.size()); }
    const std::vector<ClassSlots>& classes() const { return classes_; }
    const std::vector<Teacher>& teachers() const { return teachers_; }
    std::vector<Unit>& units() { return units_; }
    const std::vector<Unit>& units() const { return units_; }
    const std::vector<Course>& courses() const { return courses_; }
    const std::vector<HeldLesson>& held() const { return held_; }
    // The slot number of a time (1 ... 49), 0 when the slot records give it no number.
    int slotOfTime(int time) const;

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
    // The improvement: the cells of every class of `timetable` (the one the model was made of) with each
    // unit's lesson in the slot of its time.
    std::vector<WeekCells> classWeeks(const CurrentTimetable& timetable) const;

  private:
    std::vector<std::string> timeTexts_; // the two-digit slot number of each time
    std::vector<ClassSlots> classes_;
    std::vector<Teacher> teachers_;
    std::vector<Unit> units_;
    std::vector<Course> courses_;
    std::vector<HeldLesson> held_;
    // For each teacher, the classes in the order they first occur among the teacher's records.
    std::vector<std::vector<int>> classesOfTeacher_;
    std::vector<std::size_t> freeable_; // slot positions no lesson held before the run
};

} // namespace tavrin
