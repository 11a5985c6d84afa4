#pragma once

#include "ui/screen.h"

#include <QPoint>

class QProgressBar;

#include <functional>

namespace tavrin {

// The window that stands over the main window while a long piece of work runs (initialisation, generation,
// improvement): the picture "4.ico" and two lines of text, no controls, no close box, not movable; for a
// work that can tell how far it is, a bar under the lines. Once it is on screen and painted in full it runs
// the work and closes itself; a failure in the work goes to the run-time error handler.
class ProgressScreen : public ui::Screen {
    Q_OBJECT
  public:
    enum class Bar { Without, With };

    ProgressScreen(QWidget* mainWindow, ProgramFolder& folder, const QString& screenName,
                   const QString& firstLine, const QString& secondLine, std::function<void()> work,
                   Bar bar = Bar::Without);

    // Called by the work: the bar shows `percent` (0 ... 100) at once, although the work holds the event
    // loop.
    void showProgress(int percent);

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void runWork();

    std::function<void()> work_;
    QProgressBar* bar_ = nullptr;
    QPoint placedAt_;
    bool placed_ = false;
    bool workStarted_ = false;
    bool workDone_ = false;
};

} // namespace tavrin
