#pragma once

#include <QDialog>

namespace tavrin {
class ProgramFolder;
}

namespace tavrin::ui {

// The base of every screen: a modal dialog over the main window, centred on it, with the background
// picture "9.bmp" and the icon "5.ico" from the program folder, and no maximise or minimise button.
// Its objectName is the screen name ("ki11"), which tests use to find it.
class Screen : public QDialog {
    Q_OBJECT
  public:
    Screen(QWidget* mainWindow, ProgramFolder& folder, const QString& screenName, const QString& caption);

    // Esc closes the screen (reject) only when set; off by default.
    void setClosesOnEscape(bool closes) { closesOnEscape_ = closes; }

  protected:
    ProgramFolder& folder() const { return folder_; }
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    ProgramFolder& folder_;
    bool closesOnEscape_ = false;
};

} // namespace tavrin::ui
