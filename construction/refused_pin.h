#pragma once

#include <string>

namespace tavrin {

// A lesson that was to be fixed into a class's slot and was not: a pin of the fixed-lessons screen, or a
// kept fixed lesson that a generation run could not put back.
struct RefusedPin {
    enum class Reason {
        SlotTaken,    // the slot held a lesson already
        TeacherBusy,  // the course's teacher already teaches another class in that slot
        NoPeriodLeft, // the class has no period of the course left to place
        NoSlot,       // the class has no such slot (its weekly total is lower, or it is gone)
    };
    std::string classCode; // GBK, as stored
    int slot = 0;
    std::string course;  // GBK, as stored
    std::string teacher; // GBK, trailing blanks removed
    Reason reason = Reason::SlotTaken;
    bool operator==(const RefusedPin&) const = default;
};

} // namespace tavrin
