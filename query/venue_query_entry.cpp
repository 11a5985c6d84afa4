#include "venue_query_entry.h"

#include "venue_query.h"
#include "venue_query_screen.h"

#include "ui/message_box.h"

#include "data/program_folder.h"

namespace tavrin {

void ki31(ui::EntryContext& context) {
    ProgramFolder& folder = context.folder;
    folder.closeAll();
    if (folder.table("pckb2").recordCount() == 0) {
        ui::messageBox(QStringLiteral("没有生成课表！"), QStringLiteral("警告"), ui::StyleOkExclamation,
                       context.mainWindow);
        folder.closeAll();
        return;
    }
    VenueQueryScreen screen(context.mainWindow, folder, venueQueryCourses(folder.table("pckbz")));
    screen.exec();
}

} // namespace tavrin
