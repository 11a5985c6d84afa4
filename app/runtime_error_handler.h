#pragma once

#include "ui/guard.h"

#include <functional>

class QWidget;

namespace tavrin::app {

// The handler for every failure that escapes a function once the main window is up: it shows the text of
// the failure's class in the transient window until the user presses a key or clicks, then calls
// `endProgram`, which ends the program at once without the exit question. Nothing is saved or undone:
// every table already holds what the failing function wrote, record by record.
ui::FailureHandler makeRuntimeErrorHandler(QWidget* mainWindow, std::function<void()> endProgram);

} // namespace tavrin::app
