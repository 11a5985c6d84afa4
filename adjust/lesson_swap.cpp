/*
 * Works in memory only: swapCells() first judges whether both teachers are free, then rewrites the
 * class week and the teachers' weeks through the references it is given. The first week of a name
 * decides, but each week with that name is changed.
 */
#include "lesson_swap.h"

#include "data/week_grid.h"
#include "dbf/gbk_text.h"

namespace tavrin {

namespace {

std::size_t at(int slot) {
    return static_cast<std::size_t>(slot);
}

const TeacherWeek* firstWeekOf(const std::vector<TeacherWeek>& weeks, std::string_view teacher) {
    for (const TeacherWeek& week : weeks)
        if (textEqual(week.name, teacher))
            return &week;
    return nullptr;
}

std::string entryAt(const TeacherWeek* week, int slot) {
    return week ? week->cells[at(slot)] : std::string();
}

template <typename Change>
void forEveryWeekOf(std::vector<TeacherWeek>& weeks, std::string_view teacher, Change change) {
    for (TeacherWeek& week : weeks)
        if (textEqual(week.name, teacher))
            change(week.cells);
}

} // namespace

SwapRule swapCells(WeekCells& classWeek, std::vector<TeacherWeek>& teacherWeeks, int selectedSlot,
                   int targetSlot) {
    if (selectedSlot < 1 || selectedSlot > SlotsPerWeek || targetSlot < 1 || targetSlot > SlotsPerWeek)
        return SwapRule::Refused;
    const int s = selectedSlot;
    const int t = targetSlot;
    // Copies and not references, since both class cells are overwritten below.
    const std::string selected = classWeek[at(s)];
    const std::string target = classWeek[at(t)];
    const std::string selectedTeacher = teacherOfClassCell(selected);
    const std::string targetTeacher = teacherOfClassCell(target);
    const TeacherWeek* targetTeachersWeek = firstWeekOf(teacherWeeks, targetTeacher);
    // With slot 3 selected and slot 10 as the target, the selected cell's teacher must be blank at
    // 10 and the target cell's teacher at 3.
    const bool selectedTeacherFree = isBlank(entryAt(firstWeekOf(teacherWeeks, selectedTeacher), t));
    const bool targetTeacherFree = isBlank(entryAt(targetTeachersWeek, s));

    if (selectedTeacherFree && targetTeacherFree) {
        classWeek[at(t)] = selected;
        classWeek[at(s)] = target;
        // Each entry goes along with its lesson; the slot it leaves is free. When both cells are the same
        // slot the entry stays where it is.
        forEveryWeekOf(teacherWeeks, selectedTeacher, [&](WeekCells& cells) {
            std::string moving = cells[at(s)];
            // Blanks of the same length keep the entry's width.
            cells[at(s)].assign(cells[at(s)].size(), ' ');
            cells[at(t)] = std::move(moving);
        });
        forEveryWeekOf(teacherWeeks, targetTeacher, [&](WeekCells& cells) {
            std::string moving = cells[at(t)];
            cells[at(t)].assign(cells[at(t)].size(), ' ');
            cells[at(s)] = std::move(moving);
        });
        return SwapRule::MovedEntries;
    }
    // Here at least one of the two lookups found an entry that is not blank. Equal names lead both
    // lookups to the same week, so targetTeachersWeek is not null.
    if (selectedTeacher == targetTeacher) {
        classWeek[at(t)] = selected;
        classWeek[at(s)] = target;
        // Read from the first week before the loop overwrites it, then written to each week of
        // that name, so that they agree at both slots.
        const std::string atSelected = targetTeachersWeek->cells[at(s)];
        const std::string atTarget = targetTeachersWeek->cells[at(t)];
        forEveryWeekOf(teacherWeeks, selectedTeacher, [&](WeekCells& cells) {
            cells[at(t)] = atSelected;
            cells[at(s)] = atTarget;
        });
        return SwapRule::ExchangedEntries;
    }
    return SwapRule::Refused;
}

} // namespace tavrin
