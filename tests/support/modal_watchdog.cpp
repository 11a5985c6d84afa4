/*
 * Looks at the active modal window every 50 ms; when the same one outstays the patience, it fails
 * the test and closes the window.
 */
#include "modal_watchdog.h"

#include <QApplication>
#include <QDialog>

#include <gtest/gtest.h>

namespace tavrin::test {

ModalWatchdog::ModalWatchdog(std::chrono::milliseconds patience) : patience_(patience) {
    // The timer fires in the modal window's own event loop too.
    timer_.setInterval(std::chrono::milliseconds(50));
    connect(&timer_, &QTimer::timeout, this, &ModalWatchdog::look);
    timer_.start();
}

void ModalWatchdog::look() {
    QWidget* modal = QApplication::activeModalWidget();
    // A deleted window clears `watched_`, so a new one at the same address still starts its own
    // wait.
    if (modal != watched_) {
        watched_ = modal;
        since_.start();
        return;
    }
    if (!modal || since_.elapsed() < patience_.count())
        return;
    ADD_FAILURE() << "modal window \"" << modal->objectName().toStdString() << "\" ("
                  << modal->metaObject()->className() << ", title \"" << modal->windowTitle().toStdString()
                  << "\") was never answered";
    // Forgotten before closing, so a window that refuses to close gets the full patience again.
    watched_ = nullptr;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->done(QDialog::Rejected);
    else
        modal->close();
}

} // namespace tavrin::test
