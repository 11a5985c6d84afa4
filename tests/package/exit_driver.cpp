/*
 * A repeating timer calls poll, which moves step_ on by at most one step a tick and returns
 * instead of waiting, so the program's own event loops keep running. The main window is looked up
 * afresh on each tick and no pointer to it is kept in between. Past the time limit, giveUp ends
 * the process whatever step was reached.
 */
#include "exit_driver.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace tavrin::test {

namespace {

constexpr int PollMilliseconds = 50;
// Shorter than the 60 seconds the package test waits, so the driver's account of what was visible
// comes before that test kills the program.
constexpr qint64 PatienceMilliseconds = 30000;

void report(const char* key, const QString& value) {
    std::fprintf(stderr, "exit-driver: %s=%s\n", key, value.toUtf8().constData());
    std::fflush(stderr);
}

QWidget* visibleMainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QStringLiteral("mainWindow") && widget->isVisible())
            return widget;
    return nullptr;
}

// A key may open a modal window, whose event loop runs until it is answered; Qt fires no timer again while
// its own handler runs, so the key is pressed from the event loop and not from this driver's handler.
void pressLater(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // With the widget as context, the key press is dropped if the widget is destroyed first.
    QTimer::singleShot(0, widget, [widget, key, modifiers] { QTest::keyClick(widget, key, modifiers); });
}

} // namespace

ExitDriver::ExitDriver(QObject* parent) : QObject(parent) {
    running_.start();
    connect(&timer_, &QTimer::timeout, this, &ExitDriver::poll);
    timer_.start(PollMilliseconds);
}

void ExitDriver::poll() {
    if (running_.elapsed() > PatienceMilliseconds)
        giveUp("the program did not get to its end");
    QWidget* window = visibleMainWindow();
    switch (step_) {
    case Step::WaitForMainWindow:
        if (!window)
            return;
        report("caption", window->windowTitle());
        report("icon", window->windowIcon().isNull() ? QStringLiteral("missing") : QStringLiteral("loaded"));
        window->activateWindow();
        step_ = Step::WaitUntilActive;
        return;
    case Step::WaitUntilActive:
        if (!window || QApplication::activeWindow() != window)
            return;
        // Set before the key is sent, so that no later tick presses Alt+Q again.
        step_ = Step::WaitForQuestion;
        pressLater(window, Qt::Key_Q, Qt::AltModifier);
        return;
    case Step::WaitForQuestion:
        if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            report("question", question->text());
            report("question-title", question->windowTitle());
            step_ = Step::WaitForEnd;
            pressLater(question, Qt::Key_Y, Qt::NoModifier);
        }
        return;
    // The timer still runs here, so a program that hangs after the answer meets the time limit
    // too.
    case Step::WaitForEnd:
        return;
    }
}

void ExitDriver::giveUp(const char* what) {
    report("gave-up", QString::fromLatin1(what));
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            report("visible", widget->metaObject()->className() + QStringLiteral(" ") + widget->objectName() +
                                  QStringLiteral(" ") + widget->windowTitle());
    // Ends the process at once, even inside a modal loop, without running destructors or exit
    // handlers.
    std::_Exit(3);
}

} // namespace tavrin::test
