#pragma once

#include "menu_table.h"

#include <QMainWindow>

#include <functional>

namespace tavrin {
class ProgramFolder;
}

namespace tavrin::app {

// The program's one top-level window: caption, background picture and icon from the program folder, no
// maximise button and no status bar. Closing it (close box, the quit pad, Alt+Q) goes through the exit
// question while that is installed.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // `endProgram` runs when the user confirms the exit.
    MainWindow(ProgramFolder& folder, std::function<void()> endProgram, QWidget* parent = nullptr);

    void installMenu(const std::vector<MenuRow>& rows);
    // While set, ending asks "您要退出吗？" first; without it the window closes without a word.
    void setExitConfirmation(bool asks) { asksBeforeExit_ = asks; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void choose(const MenuRow& row);

    ProgramFolder& folder_;
    std::function<void()> endProgram_;
    bool asksBeforeExit_ = false;
};

} // namespace tavrin::app
