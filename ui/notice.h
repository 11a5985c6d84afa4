#pragma once

#include <QString>

class QWidget;

namespace tavrin::ui {

// The transient notice: a small window with one line of text that does not wait for the user and goes
// away at the next user event (key or mouse). Showing a new one replaces the old.
void showNotice(const QString& text, QWidget* parent = nullptr);
// The same notice, waiting until the user presses a key or clicks; that key or click goes to nothing else.
// The run-time error handler shows its text this way before the program ends, so this one stands centred
// over the window (or the screen) in large bold text.
void showNoticeUntilKeyOrClick(const QString& text, QWidget* parent = nullptr);
// The text of the notice on screen now, empty when none (for tests).
QString currentNotice();

} // namespace tavrin::ui
