#pragma once

#include "help_groups.h"
#include "help_option_screen.h"

namespace tavrin::help {

// A help group screen (ki611 ... ki615, caption "帮助"): the group's topics and "返回". A topic opens its
// text from kbhelp over this screen, or tells that there is none; "返回", Esc or the close box goes back.
class HelpGroupScreen : public HelpOptionScreen {
    Q_OBJECT
  public:
    HelpGroupScreen(QWidget* over, ProgramFolder& folder, HelpGroup group);

  private:
    void openOption(int index) override;

    HelpGroup group_;
};

} // namespace tavrin::help
