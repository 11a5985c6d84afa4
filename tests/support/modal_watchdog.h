#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>

namespace tavrin::test {

// A screen test that opens a modal window and never answers it would wait for ever. While the watchdog
// lives, a modal window that stays the active one for longer than `patience` (far longer than any test
// works in a window) fails the running test, naming the window, and is closed, so that the test goes on to
// its end and the rest of the tests run.
class ModalWatchdog : public QObject {
  public:
    explicit ModalWatchdog(std::chrono::milliseconds patience);

  private:
    void look();

    std::chrono::milliseconds patience_;
    QTimer timer_;
    QPointer<QWidget> watched_;
    QElapsedTimer since_;
};

} // namespace tavrin::test
