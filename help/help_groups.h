#pragma once

#include <string>
#include <vector>

namespace tavrin::help {

// One option of the help browser's first screen and the group screen it opens: the option's caption, the
// group screen's name and its topics in order (UTF-8). Each topic is looked up in kbhelp by its caption.
struct HelpGroup {
    std::string caption;    // "排课计划"
    std::string screenName; // "ki611"
    std::vector<std::string> topics;
};

// The five groups in the order of the main menu.
const std::vector<HelpGroup>& helpGroups();

} // namespace tavrin::help
