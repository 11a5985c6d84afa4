/*
 * Opens the fixed-lessons screen after two tests: a load list still carrying the deletion marks of
 * a failed run and an empty class list each end in a warning. Otherwise the grade and class lists
 * are handed to the screen, which runs until it is closed.
 */
#include "fixed_lessons_entry.h"

#include "fixed_lessons_screen.h"
#include "generation.h"
#include "grade_list.h"

#include "ui/message_box.h"

#include "data/program_folder.h"
#include "data/table_names.h"

namespace tavrin {

void ki22(ui::EntryContext& context) {
    ProgramFolder& folder = context.folder;
    folder.closeAll();
    // Pinning would pack away the marks of a failed run and let the next run build on its half-placed
    // timetable.
    if (failedRunLeft(folder)) {
        ui::messageBox(ui::joinLines(QStringLiteral("上次课表自动生成没有完成，课表只排了一部分！"), 2,
                                     QStringLiteral("请先重新初始化新课表，再设置固定课时。")),
                       QStringLiteral("警告"), ui::StyleOkExclamation, context.mainWindow);
        folder.closeAll();
        return;
    }
    folder.table(tables::SlotTable);
    std::vector<CodeAndName> grades = rebuildGradeList(folder);
    std::vector<CodeAndName> classes = classesInCodeOrder(folder);
    if (classes.empty()) {
        ui::messageBox(QStringLiteral("没有录入计划数据！"), QStringLiteral("警告"), ui::StyleOkExclamation,
                       context.mainWindow);
        folder.closeAll();
        return;
    }
    // Both lists are moved into the screen, so neither may be used after this line.
    FixedLessonsScreen screen(context.mainWindow, folder, std::move(grades), std::move(classes));
    screen.exec();
}

} // namespace tavrin
