#pragma once

#include "drive_choice_screen.h"

namespace tavrin {

// "数据存盘" (ki51): backs the school's tables up to drive A or B, or to another folder, and stays open.
class BackupScreen : public DriveChoiceScreen {
    Q_OBJECT
  public:
    BackupScreen(QWidget* mainWindow, ProgramFolder& folder);

  protected:
    void use(const BackupPlace& place, qint64 freeBytes) override;
};

} // namespace tavrin
