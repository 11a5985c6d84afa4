#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {
class ProgramFolder;
class Table;
} // namespace tavrin

namespace tavrin::help {

// One record of the help table kbhelp as found: its topic m and its text h, GBK as stored.
struct HelpEntry {
    std::string topic;
    std::string text;
};

// The first record of kbhelp whose topic equals `topic` (GBK; exact, trailing blanks ignored); nothing when
// there is none, or when the table has no topic field.
std::optional<HelpEntry> findHelpEntry(const Table& helpTable, std::string_view topic);

// Brings an existing kbhelp up to the program's help texts: every topic the program has a text for and
// the table lacks is appended with that text. Topics already there keep their text, whatever it says.
// A topic longer than the table's topic field could never be found and is not added, so that a second
// start adds nothing again. Returns the topics added (UTF-8), in the program's order.
std::vector<std::string> addMissingHelpTopics(ProgramFolder& folder);

} // namespace tavrin::help
