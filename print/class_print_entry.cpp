#include "class_print_screen.h"
#include "print_entries.h"
#include "print_work_tables.h"

#include "ui/message_box.h"

#include "data/program_folder.h"

namespace tavrin {

void ki41(ui::EntryContext& context) {
    ProgramFolder& folder = context.folder;
    folder.closeAll();
    if (folder.table("pckb2").recordCount() == 0) {
        ui::messageBox(QStringLiteral("没有生成课表！"), QStringLiteral("警告"), ui::StyleOkExclamation,
                       context.mainWindow);
        return;
    }
    std::vector<CodeAndName> grades = rebuildTimetableGradeList(folder);
    ClassPrintScreen screen(context.mainWindow, folder, std::move(grades), timetableClasses(folder));
    screen.exec();
}

} // namespace tavrin
