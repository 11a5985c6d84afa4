#pragma once

#include "tests/support/folder_fixture.h"

#include "ui/entry_context.h"

#include <QWidget>

namespace tavrin::test {

// A screen test on a fresh program folder: a stand-in main window and the context an entry procedure is
// called with.
class ScreenFixture : public FolderFixture {
  protected:
    QWidget mainWindow;
    ui::EntryContext context{&mainWindow, folder};
};

} // namespace tavrin::test
