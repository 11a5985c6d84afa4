#pragma once

#include "ui/screen.h"

namespace tavrin::help {

class OptionGroupWidget;

// "帮  助" (kihelp): the five menu groups and "返    回". A group opens its screen over this one; the last
// option, Esc or the close box ends the help browser.
class HelpMenuScreen : public ui::Screen {
    Q_OBJECT
  public:
    HelpMenuScreen(QWidget* mainWindow, ProgramFolder& folder);

  private:
    void openGroup(int index);

    OptionGroupWidget* options_;
};

} // namespace tavrin::help
