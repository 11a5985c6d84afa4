#include "help_library.h"

#include "data/gbk_text.h"
#include "data/help_texts.h"
#include "data/program_folder.h"
#include "data/table.h"

namespace tavrin::help {

namespace {

constexpr std::string_view TopicField = "m";
constexpr std::string_view TextField = "h";

} // namespace

std::optional<HelpEntry> findHelpEntry(const Table& helpTable, std::string_view topic) {
    if (!helpTable.hasField(TopicField))
        return std::nullopt;
    const int record =
        helpTable.locate([&](const Record& each) { return textEqual(each.text(TopicField), topic); });
    if (record == 0)
        return std::nullopt;
    HelpEntry found{helpTable.text(record, TopicField), {}};
    if (helpTable.hasField(TextField))
        found.text = helpTable.text(record, TextField);
    return found;
}

std::vector<std::string> addMissingHelpTopics(ProgramFolder& folder) {
    std::vector<std::string> added;
    Table& helpTable = folder.table("kbhelp");
    const std::size_t topicWidth = static_cast<std::size_t>(helpTable.fieldWidth(TopicField));
    for (const HelpText& help : helpTexts()) {
        const std::string topic = gbk(help.topic);
        if (topic.size() > topicWidth || findHelpEntry(helpTable, topic))
            continue;
        const int record = helpTable.appendBlank();
        helpTable.setText(record, TopicField, topic);
        helpTable.setText(record, TextField, gbk(help.text));
        added.push_back(help.topic);
    }
    folder.close("kbhelp");
    return added;
}

} // namespace tavrin::help
