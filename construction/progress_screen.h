#pragma once

#include "ui/screen.h"

#include <QPoint>

#include <functional>

namespace tavrin {

// The window that stands over the main window while a long piece of work runs (initialisation, generation):
// the picture "4.ico" and two lines of text, no controls, no close box, not movable. Once it is on screen and
// painted in full it runs the work and closes itself; a failure in the work goes to the run-time error
// handler.
class ProgressScreen : public ui::Screen {
    Q_OBJECT
  public:
    ProgressScreen(QWidget* mainWindow, ProgramFolder& folder, const QString& screenName,
                   const QString& firstLine, const QString& secondLine, std::function<void()> work);

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void runWork();

    std::function<void()> work_;
    QPoint placedAt_;
    bool placed_ = false;
    bool workStarted_ = false;
    bool workDone_ = false;
};

} // namespace tavrin
