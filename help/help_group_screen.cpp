#include "help_group_screen.h"

#include "help_library.h"
#include "help_text_screen.h"
#include "option_group_widget.h"

#include "ui/guard.h"
#include "ui/message_box.h"

#include "data/gbk_text.h"
#include "data/program_folder.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace tavrin::help {

HelpGroupScreen::HelpGroupScreen(QWidget* over, ProgramFolder& folder, HelpGroup group)
    : ui::Screen(over, folder, QString::fromStdString(group.screenName), QStringLiteral("帮助")),
      group_(std::move(group)), options_(new OptionGroupWidget(this)) {
    setClosesOnEscape(true);
    options_->setObjectName(QStringLiteral("topicOptions"));
    for (std::size_t i = 0; i < group_.topics.size(); ++i)
        options_->addOption(QString::fromStdString(group_.topics[i]),
                            QStringLiteral("topic%1Option").arg(i + 1));
    options_->addOption(QStringLiteral("返回"), QStringLiteral("returnOption"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 24, 40, 24);
    layout->addWidget(options_);
    setMinimumWidth(280);

    connect(options_, &OptionGroupWidget::chosen, this, ui::guarded([this](int index) { openTopic(index); }));
    options_->option(0)->setFocus();
}

void HelpGroupScreen::openTopic(int index) {
    if (index < 0 || index >= static_cast<int>(group_.topics.size())) {
        reject();
        return;
    }
    const std::optional<HelpEntry> found =
        findHelpEntry(folder().table("kbhelp"), gbk(group_.topics[static_cast<std::size_t>(index)]));
    if (!found) {
        ui::messageBox(QStringLiteral("没有关于此项的帮助信息！"), QStringLiteral("帮助"),
                       ui::StyleOkExclamation, this);
        return;
    }
    HelpTextScreen text(this, folder(), *found);
    text.exec();
    options_->option(index)->setFocus();
}

} // namespace tavrin::help
