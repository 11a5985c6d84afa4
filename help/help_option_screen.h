#pragma once

#include "ui/screen.h"

#include <QStringList>

namespace tavrin::help {

class OptionGroupWidget;

// A screen of the help browser: one column of options and, last, the option that goes back. Choosing
// another option opens what it stands for over this screen (openOption()); afterwards the focus is back
// on that option. The going-back option, Esc and the close box close the screen.
class HelpOptionScreen : public ui::Screen {
    Q_OBJECT
  public:
    struct Option {
        QString caption;
        QString objectName;
    };

  protected:
    HelpOptionScreen(QWidget* over, ProgramFolder& folder, const QString& screenName, const QString& caption,
                     const std::vector<Option>& options, const QString& backCaption);
    // Opens what option `index` (not the going-back one) stands for.
    virtual void openOption(int index) = 0;

  private:
    void choose(int index);

    OptionGroupWidget* options_;
    int backIndex_;
};

} // namespace tavrin::help
