/*
 * Opens the class timetable print screen unless the timetable check refuses, rebuilding the grade
 * list first and passing it on together with the classes.
 */
#include "class_print_screen.h"
#include "print_entries.h"
#include "print_work_tables.h"

#include "ui/timetable_required.h"

#include "data/program_folder.h"

namespace tavrin {

void ki41(ui::EntryContext& context) {
    if (ui::refusedWithoutTimetable(context))
        return;
    ProgramFolder& folder = context.folder;
    std::vector<CodeAndName> grades = rebuildTimetableGradeList(folder);
    ClassPrintScreen screen(context.mainWindow, folder, std::move(grades), timetableClasses(folder));
    screen.exec();
}

} // namespace tavrin
