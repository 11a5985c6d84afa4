/*
 * Lays out the options with the going-back one last and turns each choice into closing the screen
 * or a call of openOption(). The option widget reports an index and choose() compares it with
 * backIndex_, so derived classes receive indexes of their own options alone.
 */
#include "help_option_screen.h"

#include "option_group_widget.h"

#include "ui/guard.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace tavrin::help {

// The going-back option takes the index after the last one: three options have 0 to 2, so
// backIndex_ is 3.
HelpOptionScreen::HelpOptionScreen(QWidget* over, ProgramFolder& folder, const QString& screenName,
                                   const QString& caption, const std::vector<Option>& options,
                                   const QString& backCaption)
    : ui::Screen(over, folder, screenName, caption), options_(new OptionGroupWidget(this)),
      backIndex_(static_cast<int>(options.size())) {
    setClosesOnEscape(true);
    options_->setObjectName(QStringLiteral("options"));
    for (const Option& option : options)
        options_->addOption(option.caption, option.objectName);
    options_->addOption(backCaption, QStringLiteral("returnOption"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 24, 40, 24);
    layout->addWidget(options_);
    setMinimumWidth(260);

    connect(options_, &OptionGroupWidget::chosen, this, ui::guarded([this](int index) { choose(index); }));
    // Option 0 exists even for an empty list, since the going-back option is added regardless.
    options_->option(0)->setFocus();
}

void HelpOptionScreen::choose(int index) {
    if (index == backIndex_) {
        reject();
        return;
    }
    // The help screens run a modal screen in here, so the focus returns to the option after that
    // screen has closed.
    openOption(index);
    if (QRadioButton* chosen = options_->option(index))
        chosen->setFocus();
}

} // namespace tavrin::help
