#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace tavrin::test {

// Plays the office user who starts the program and leaves it at once: it waits for the main window, reports
// its caption and whether its icon was loaded, presses Alt+Q, reports the question that comes up and answers
// it with its Yes key. Each report is a line "exit-driver: key=value" on stderr. A program that never shows
// its window or never ends is ended with code 3 after a while, with what was seen.
class ExitDriver : public QObject {
    Q_OBJECT
  public:
    explicit ExitDriver(QObject* parent = nullptr);

  private:
    enum class Step { WaitForMainWindow, WaitUntilActive, WaitForQuestion, WaitForEnd };
    void poll();
    void giveUp(const char* what);

    Step step_ = Step::WaitForMainWindow;
    QTimer timer_;
    QElapsedTimer running_;
};

} // namespace tavrin::test
