#include "adjustment_entry.h"

#include "adjustment_screen.h"

#include "ui/message_box.h"

#include "data/program_folder.h"
#include "data/table.h"

namespace tavrin {

void ki24(ui::EntryContext& context) {
    ProgramFolder& folder = context.folder;
    folder.closeAll();
    if (folder.table("pckb2").recordCount() == 0) {
        ui::messageBox(QStringLiteral("没有生成课表！"), QStringLiteral("警告"), ui::StyleOkExclamation,
                       context.mainWindow);
        folder.closeAll();
        return;
    }
    folder.table("pcjsk");
    folder.table("pcjskc");
    AdjustmentScreen screen(context.mainWindow, folder);
    screen.exec();
}

} // namespace tavrin
