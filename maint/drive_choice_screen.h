#pragma once

#include "backup_place.h"

#include "ui/entry_context.h"
#include "ui/screen.h"

#include "data/program_folder.h"

#include <optional>

class QPushButton;

namespace tavrin {

// The screen of the backup and of the restore: a title, "请选择驱动器：" and four picture buttons, drive A,
// drive B, another folder (chosen with the system's folder chooser) and leave. A drive without a disk is
// asked about until a disk is in or the user cancels; then the place goes to use().
class DriveChoiceScreen : public ui::Screen {
    Q_OBJECT
  public:
    DriveChoiceScreen(QWidget* mainWindow, ProgramFolder& folder, const QString& screenName,
                      const QString& caption, const QString& title);

  protected:
    // Backs up to, or restores from, a place that holds a disk with `freeBytes` free.
    virtual void use(const BackupPlace& place, qint64 freeBytes) = 0;

  private:
    QPushButton* addPictureButton(const QIcon& picture, const QString& toolTip, const QString& objectName);
    void choose(const BackupPlace& place);
    void chooseFolder();
    // The free bytes once the place holds a disk; nothing when the user cancels.
    std::optional<qint64> waitForDisk(const BackupPlace& place);
};

// The entry procedure of a drive screen: every table closed, the screen shown over the main window until the
// user leaves it, every table closed again.
template <class DriveScreen>
void openDriveScreen(ui::EntryContext& context) {
    context.folder.closeAll();
    DriveScreen screen(context.mainWindow, context.folder);
    screen.exec();
    context.folder.closeAll();
    // A restore closes its screen itself, right after its message: some window managers then leave the
    // keyboard focus nowhere, and the menu's access keys would wait for a click on the main window.
    if (context.mainWindow)
        context.mainWindow->activateWindow();
}

} // namespace tavrin
