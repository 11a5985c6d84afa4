/*
 * Has the whole set checked before any table is replaced, so a refused set changes nothing and the
 * user can try another disk. A good set is passed on in its checked form, and the screen closes
 * after the final message.
 */
#include "restore_screen.h"

#include "checked_backup_set.h"
#include "restore.h"

#include "ui/message_box.h"
#include "ui/notice.h"

#include "data/program_folder.h"

namespace tavrin {

RestoreScreen::RestoreScreen(QWidget* mainWindow, ProgramFolder& folder)
    : DriveChoiceScreen(mainWindow, folder, QStringLiteral("ki51a"), QStringLiteral("数据拷贝"),
                        QStringLiteral("录入数据恢复拷贝")) {}

// The free space goes unused, as a restore writes to the program folder and not to the place.
void RestoreScreen::use(const BackupPlace& place, qint64) {
    // Must live until the tables are replaced: they are read from copies in its temporary folder,
    // which goes when it is destroyed.
    const std::unique_ptr<CheckedBackupSet> backup = CheckedBackupSet::check(place.folder);
    if (!backup) {
        ui::messageBox(ui::joinLines(place.label + QStringLiteral("盘中没有原备份的文件或备份文件不完全！"),
                                     2, QStringLiteral("请更换软盘！")),
                       QStringLiteral("警告"), ui::StyleOkExclamation, this);
        return;
    }
    // Over the main window's corner: over this small screen it would cover the message that follows.
    ui::showNotice(QStringLiteral("正在恢复备份！"), parentWidget());
    replaceTablesFromBackup(folder(), *backup);
    folder().closeAll();
    ui::messageBox(QStringLiteral("备份文件拷贝完成！"), QStringLiteral("提示"), ui::StyleOkExclamation,
                   this);
    accept();
}

} // namespace tavrin
