/*
 * Turns a HelpGroup into options and, on a choice, searches the help table for the topic's caption
 * and shows its text modally. The option index is the topic's position in the group, which ties
 * topicOptions() to openOption().
 */
#include "help_group_screen.h"

#include "help_library.h"
#include "help_text_screen.h"

#include "ui/message_box.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/gbk_text.h"

namespace tavrin::help {

namespace {

std::vector<HelpOptionScreen::Option> topicOptions(const HelpGroup& group) {
    std::vector<HelpOptionScreen::Option> options;
    // Object names count from 1, indexes from 0: index 0 is "topic1Option".
    for (std::size_t i = 0; i < group.topics.size(); ++i)
        options.push_back(
            {QString::fromStdString(group.topics[i]), QStringLiteral("topic%1Option").arg(i + 1)});
    return options;
}

} // namespace

// The base class is built before group_, so the name and topics are read before the group is moved
// from.
HelpGroupScreen::HelpGroupScreen(QWidget* over, ProgramFolder& folder, HelpGroup group)
    : HelpOptionScreen(over, folder, QString::fromStdString(group.screenName), QStringLiteral("帮助"),
                       topicOptions(group), QStringLiteral("返回")),
      group_(std::move(group)) {}

void HelpGroupScreen::openOption(int index) {
    // Captions are UTF-8 and the table holds GBK, hence the conversion.
    const std::optional<HelpEntry> found = findHelpEntry(
        folder().table(tables::HelpTexts), gbk(group_.topics.at(static_cast<std::size_t>(index))));
    if (!found) {
        ui::messageBox(QStringLiteral("没有关于此项的帮助信息！"), QStringLiteral("帮助"),
                       ui::StyleOkExclamation, this);
        return;
    }
    HelpTextScreen text(this, folder(), *found);
    text.exec();
}

} // namespace tavrin::help
