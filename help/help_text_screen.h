#pragma once

#include "help_library.h"

#include "ui/screen.h"

namespace tavrin::help {

// "使用帮助" (ki610): the topic, then its help text in a read-only box that scrolls. Esc or the close box
// goes back to the group screen.
class HelpTextScreen : public ui::Screen {
    Q_OBJECT
  public:
    HelpTextScreen(QWidget* over, ProgramFolder& folder, const HelpEntry& entry);
};

} // namespace tavrin::help
