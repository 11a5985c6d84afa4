#pragma once

#include "ui/screen.h"

namespace tavrin::help {

// The about box "start": the product name and year on two labels of the same text, one lying over the
// other as its shadow, and the designer credit. Not modal, always on top, closed by its close box.
class AboutScreen : public ui::Screen {
    Q_OBJECT
  public:
    AboutScreen(QWidget* mainWindow, ProgramFolder& folder);
};

} // namespace tavrin::help
