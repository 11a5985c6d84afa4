#include "backup_screen.h"

#include "backup.h"

#include "ui/message_box.h"
#include "ui/notice.h"

#include "data/program_folder.h"

namespace tavrin {

BackupScreen::BackupScreen(QWidget* mainWindow, ProgramFolder& folder)
    : DriveChoiceScreen(mainWindow, folder, QStringLiteral("ki51"), QStringLiteral("数据存盘"),
                        QStringLiteral("录入数据存盘")) {}

void BackupScreen::use(const BackupPlace& place, qint64 freeBytes) {
    if (!backupFits(folder(), freeBytes)) {
        ui::messageBox(QStringLiteral("软盘空间太小，不能直接容纳备份数据！"), QStringLiteral("警告"),
                       ui::StyleOkExclamation, this);
        return;
    }
    // Over the main window's corner: over this small screen it would cover the message that follows.
    ui::showNotice(QStringLiteral("正在备份数据！"), parentWidget());
    writeBackupSet(folder(), place.folder);
    folder().closeAll();
    ui::messageBox(QStringLiteral("备份完成！"), QStringLiteral("提示"), ui::StyleOkExclamation, this);
}

} // namespace tavrin
