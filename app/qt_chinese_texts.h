#pragma once

class QCoreApplication;

namespace tavrin::app {

// Qt's own dialogs and buttons (the folder chooser, the print dialog and its preview, the context menu of
// a text box) speak Chinese like the rest of the program: Qt's Chinese translation is installed into the
// application. False where the translation is not on the machine; those texts then stay in English.
bool installQtChineseTexts(QCoreApplication& application);

} // namespace tavrin::app
