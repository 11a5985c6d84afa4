#pragma once

#include <string>
#include <vector>

namespace tavrin {

// One help topic as the installation delivers it in `kbhelp`: the topic is the caption that asks for it
// (a menu bar prompt, or a caption of the help browser), the text its lines joined by CR LF, as memo
// texts of an existing installation are. Both UTF-8.
struct HelpText {
    std::string topic;
    std::string text;
};

// The help texts in the order of the main menu, one per bar prompt; after them the three captions of the
// help browser that differ from the menu ("老师任课情况查询", "数据存盘", "数据拷贝"), so that every topic it
// offers is found. The texts are the files of help/texts/, built into the program; a missing one is
// Failure(Other).
const std::vector<HelpText>& helpTexts();

} // namespace tavrin
