#pragma once

#include "help_option_screen.h"

namespace tavrin::help {

// "帮  助" (kihelp): the five menu groups and "返    回". A group opens its screen over this one; the last
// option, Esc or the close box ends the help browser.
class HelpMenuScreen : public HelpOptionScreen {
    Q_OBJECT
  public:
    HelpMenuScreen(QWidget* mainWindow, ProgramFolder& folder);

  private:
    void openOption(int index) override;
};

} // namespace tavrin::help
