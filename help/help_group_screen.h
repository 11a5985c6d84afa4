#pragma once

#include "help_groups.h"

#include "ui/screen.h"

namespace tavrin::help {

class OptionGroupWidget;

// A help group screen (ki611 ... ki615, caption "帮助"): the group's topics and "返回". A topic opens its
// text from kbhelp over this screen, or tells that there is none; "返回", Esc or the close box goes back.
class HelpGroupScreen : public ui::Screen {
    Q_OBJECT
  public:
    HelpGroupScreen(QWidget* over, ProgramFolder& folder, HelpGroup group);

  private:
    void openTopic(int index);

    HelpGroup group_;
    OptionGroupWidget* options_;
};

} // namespace tavrin::help
