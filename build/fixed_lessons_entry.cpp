/*
 * Opens the fixed-lessons screen: closes all tables, gathers the grades and classes from the
 * folder and hands both lists to the screen, which runs until exec returns.
 */
#include "fixed_lessons_entry.h"

#include "fixed_lessons_screen.h"
#include "grade_list.h"

#include "ui/message_box.h"

#include "data/program_folder.h"

namespace tavrin {

void ki22(ui::EntryContext& context) {
    ProgramFolder& folder = context.folder;
    folder.closeAll();
    folder.table("pckb3");
    folder.table("pckb4");
    std::vector<CodeAndName> grades = rebuildGradeList(folder);
    std::vector<CodeAndName> classes = classesInCodeOrder(folder);
    // Only an empty class list ends the entry here, with the tables closed again; an empty grade
    // list still reaches the screen.
    if (classes.empty()) {
        ui::messageBox(QStringLiteral("没有录入计划数据！"), QStringLiteral("警告"), ui::StyleOkExclamation,
                       context.mainWindow);
        folder.closeAll();
        return;
    }
    FixedLessonsScreen screen(context.mainWindow, folder, std::move(grades), std::move(classes));
    screen.exec();
}

} // namespace tavrin
