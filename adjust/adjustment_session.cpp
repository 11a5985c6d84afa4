/*
 * Keeps a class record number and a selected slot, and reads code, name and cells from the class
 * table on each call, so that a swap shows at the next read. The four moves pass through moveTo(),
 * which keeps the record in range and drops the selection when the record changes.
 */
#include "adjustment_session.h"

#include "timetable_swap.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "data/timetable_weeks.h"
#include "dbf/table.h"

#include <algorithm>

namespace tavrin {

AdjustmentSession::AdjustmentSession(ProgramFolder& folder) : folder_(folder) {}

int AdjustmentSession::classCount() const {
    return folder_.table(tables::ClassTimetables).recordCount();
}

std::string AdjustmentSession::classCode() const {
    return folder_.table(tables::ClassTimetables).text(classRecord_, fields::ClassCode);
}

std::string AdjustmentSession::className() const {
    return folder_.table(tables::ClassTimetables).text(classRecord_, fields::ClassName);
}

WeekCells AdjustmentSession::classCells() const {
    return weekCellsOf(folder_.table(tables::ClassTimetables), classRecord_);
}

void AdjustmentSession::first() {
    moveTo(1);
}

void AdjustmentSession::previous() {
    moveTo(classRecord_ - 1);
}

void AdjustmentSession::next() {
    moveTo(classRecord_ + 1);
}

void AdjustmentSession::last() {
    moveTo(classCount());
}

void AdjustmentSession::moveTo(int record) {
    // With 12 classes, next() on record 12 asks for 13 and gets 12. The inner max keeps the upper
    // bound at 1 for an empty table, since std::clamp needs a lower bound that is not above the
    // upper one.
    const int clamped = std::clamp(record, 1, std::max(1, classCount()));
    if (clamped != classRecord_)
        selectedSlot_ = 0;
    classRecord_ = clamped;
}

void AdjustmentSession::select(int slot) {
    if (slot >= 1 && slot <= SlotsPerWeek)
        selectedSlot_ = slot;
}

std::string AdjustmentSession::selectedCell() const {
    if (selectedSlot_ == 0)
        return {};
    return folder_.table(tables::ClassTimetables).text(classRecord_, slotFieldName(selectedSlot_));
}

AdjustmentSession::SwapClick AdjustmentSession::swapWith(int targetSlot) {
    if (selectedSlot_ == 0)
        return SwapClick::NoSelection;
    const int selected = selectedSlot_;
    // Cleared before the swap, so that a refusal or an exception leaves nothing selected either.
    selectedSlot_ = 0;
    return swapInTimetables(folder_, classRecord_, selected, targetSlot) == SwapRule::Refused
               ? SwapClick::Refused
               : SwapClick::Accepted;
}

} // namespace tavrin
