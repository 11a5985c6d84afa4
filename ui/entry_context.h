#pragma once

class QWidget;

namespace tavrin {
class ProgramFolder;
}

namespace tavrin::ui {

// What every entry procedure (ki11 ... ki63) is given: the main window to open its screens over and the
// program folder with its open tables.
struct EntryContext {
    QWidget* mainWindow;
    ProgramFolder& folder;
};

using EntryProcedure = void (*)(EntryContext&);

} // namespace tavrin::ui
