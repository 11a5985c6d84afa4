#pragma once

#include "adjustment_session.h"

#include "ui/screen.h"

class QLineEdit;

namespace tavrin::ui {
class WeekGridWidget;
}

namespace tavrin {

// "课表手工调整" (ki24): the week of one class at a time. A left click (or Enter) selects a cell and marks
// it, a right click (or Space) swaps the selected cell with the clicked one when no teacher would stand in
// two classes at once, a double-click (or Ctrl+Enter) selects the cell and shows its teacher's week.
class AdjustmentScreen : public ui::Screen {
    Q_OBJECT
  public:
    AdjustmentScreen(QWidget* mainWindow, ProgramFolder& folder);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void moveToClass(void (AdjustmentSession::*move)());
    void showClass();
    void select(int slot);
    void swapWith(int slot);
    void showTeacherWeek(int slot);

    AdjustmentSession session_;
    QLineEdit* classCodeBox_;
    QLineEdit* classNameBox_;
    ui::WeekGridWidget* weekGrid_;
};

} // namespace tavrin
