#pragma once

#include "drive_choice_screen.h"

namespace tavrin {

// "数据拷贝" (ki51a): puts a backup set from drive A or B, or from another folder, in place of the school's
// tables; closes after a restore, stays open after a refused set.
class RestoreScreen : public DriveChoiceScreen {
    Q_OBJECT
  public:
    RestoreScreen(QWidget* mainWindow, ProgramFolder& folder);

  protected:
    void use(const BackupPlace& place, qint64 freeBytes) override;
};

} // namespace tavrin
