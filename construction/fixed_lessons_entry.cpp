#include "fixed_lessons_entry.h"

#include "fixed_lessons_screen.h"
#include "generation.h"
#include "generation_messages.h"
#include "grade_list.h"

#include "ui/message_box.h"

#include "data/program_folder.h"

namespace tavrin {

void ki22(ui::EntryContext& context) {
    ProgramFolder& folder = context.folder;
    folder.closeAll();
    if (failedRunLeft(folder)) {
        ui::messageBox(wrongDataText(), QStringLiteral("警告"), ui::StyleOkExclamation, context.mainWindow);
        folder.closeAll();
        return;
    }
    folder.table("pckb3");
    std::vector<CodeAndName> grades = rebuildGradeList(folder);
    std::vector<CodeAndName> classes = classesInCodeOrder(folder);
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
