#pragma once

#include "lesson_swap.h"

#include <string>

namespace tavrin {

class ProgramFolder;

// What the hand adjustment screen works on: one class record of pckb2 at a time, in stored order, and
// the cell the user selected in it. The selection belongs to the class on screen: moving to another class
// clears it, so that a swap only ever exchanges two cells of one class.
class AdjustmentSession {
  public:
    // Starts on the first class record, with nothing selected.
    explicit AdjustmentSession(ProgramFolder& folder);

    int classCount() const;
    int classRecord() const { return classRecord_; }
    std::string classCode() const;
    std::string className() const;
    WeekCells classCells() const;

    void first();
    void previous(); // stays on the first class
    void next();     // stays on the last class
    void last();

    // Selects the cell of a slot of the class on screen (1 ... 49); a later selection replaces it.
    void select(int slot);
    int selectedSlot() const { return selectedSlot_; } // 0 when none
    std::string selectedCell() const;                  // the selected cell's text, blank when none

    enum class SwapClick {
        NoSelection, // nothing was selected: nothing happened
        Refused,     // a teacher would stand in two classes at once; nothing written
        Accepted,    // the two cells and their teachers' entries changed places
    };
    // The right click on a cell: swaps it with the selected one. Afterwards nothing is selected.
    SwapClick swapWith(int targetSlot);

  private:
    void moveTo(int record);

    ProgramFolder& folder_;
    int classRecord_ = 1;
    int selectedSlot_ = 0;
};

} // namespace tavrin
