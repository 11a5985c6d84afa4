#include "help_menu_screen.h"

#include "help_group_screen.h"
#include "help_groups.h"
#include "option_group_widget.h"

#include "ui/guard.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace tavrin::help {

HelpMenuScreen::HelpMenuScreen(QWidget* mainWindow, ProgramFolder& folder)
    : ui::Screen(mainWindow, folder, QStringLiteral("kihelp"), QStringLiteral("帮  助")),
      options_(new OptionGroupWidget(this)) {
    setClosesOnEscape(true);
    options_->setObjectName(QStringLiteral("groupOptions"));
    for (const HelpGroup& group : helpGroups())
        options_->addOption(QString::fromStdString(group.caption),
                            QString::fromStdString(group.screenName) + QStringLiteral("Option"));
    options_->addOption(QStringLiteral("返    回"), QStringLiteral("returnOption"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 24, 40, 24);
    layout->addWidget(options_);
    setMinimumWidth(240);

    connect(options_, &OptionGroupWidget::chosen, this, ui::guarded([this](int index) { openGroup(index); }));
    options_->option(0)->setFocus();
}

void HelpMenuScreen::openGroup(int index) {
    const std::vector<HelpGroup>& groups = helpGroups();
    if (index < 0 || index >= static_cast<int>(groups.size())) {
        reject();
        return;
    }
    HelpGroupScreen group(this, folder(), groups[static_cast<std::size_t>(index)]);
    group.exec();
    options_->option(index)->setFocus();
}

} // namespace tavrin::help
