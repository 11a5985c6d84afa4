/*
 * Feeds the groups to the shared option screen and opens the chosen one modally over this screen.
 * The options and openOption() read the same list in the same order, so index 1 is "课表安排" and
 * opens ki612.
 */
#include "help_menu_screen.h"

#include "help_group_screen.h"
#include "help_groups.h"

namespace tavrin::help {

namespace {

std::vector<HelpOptionScreen::Option> groupOptions() {
    std::vector<HelpOptionScreen::Option> options;
    for (const HelpGroup& group : helpGroups())
        options.push_back({QString::fromStdString(group.caption),
                           QString::fromStdString(group.screenName) + QStringLiteral("Option")});
    return options;
}

} // namespace

HelpMenuScreen::HelpMenuScreen(QWidget* mainWindow, ProgramFolder& folder)
    : HelpOptionScreen(mainWindow, folder, QStringLiteral("kihelp"), QStringLiteral("帮  助"), groupOptions(),
                       QStringLiteral("返    回")) {}

void HelpMenuScreen::openOption(int index) {
    // The constructor takes the group by value, so the shared list stays whole when the screen
    // moves from its copy.
    HelpGroupScreen group(this, folder(), helpGroups().at(static_cast<std::size_t>(index)));
    group.exec();
}

} // namespace tavrin::help
