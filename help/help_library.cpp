/*
 * Searches the help table for a topic and appends the program's topics that it lacks.
 * addMissingHelpTopics() tests with findHelpEntry(), the search the group screens use, so a topic
 * counts as missing exactly when a screen could not find it. Topics and texts are compared and
 * stored as GBK, while the returned list stays UTF-8.
 */
#include "help_library.h"

#include "data/help_texts.h"
#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <algorithm>

namespace tavrin::help {

std::optional<HelpEntry> findHelpEntry(const Table& helpTable, std::string_view topic) {
    if (!helpTable.hasField(fields::HelpTopic))
        return std::nullopt;
    const int record =
        helpTable.locate([&](const Record& each) { return textEqual(each.text(fields::HelpTopic), topic); });
    // Record 0 is locate()'s answer for no match.
    if (record == 0)
        return std::nullopt;
    HelpEntry found{helpTable.text(record, fields::HelpTopic), {}};
    // Without a text field the topic still counts as found, with an empty text.
    if (helpTable.hasField(fields::HelpText))
        found.text = helpTable.text(record, fields::HelpText);
    return found;
}

std::vector<std::string> addMissingHelpTopics(ProgramFolder& folder) {
    std::vector<std::string> added;
    Table& helpTable = folder.table(tables::HelpTexts);
    const std::size_t topicWidth = static_cast<std::size_t>(helpTable.fieldWidth(fields::HelpTopic));
    const auto topicColumn = static_cast<std::size_t>(helpTable.fieldIndex(fields::HelpTopic));
    const auto textColumn = static_cast<std::size_t>(helpTable.fieldIndex(fields::HelpText));
    std::vector<std::vector<std::string>> rows;
    for (const HelpText& help : helpTexts()) {
        const std::string topic = gbk(help.topic);
        // The width is compared in GBK bytes, not characters: "数据存盘" is 4 characters but takes 8
        // bytes.
        if (topic.size() > topicWidth || findHelpEntry(helpTable, topic))
            continue;
        // The row reaches as far as the later of the two columns: for columns 0 and 2 it has 3
        // cells, and cell 1 stays empty.
        std::vector<std::string> row(std::max(topicColumn, textColumn) + 1);
        row[topicColumn] = topic;
        row[textColumn] = gbk(help.text);
        rows.push_back(std::move(row));
        added.push_back(help.topic);
    }
    // In one write: a crash leaves every new topic with its text, or none.
    helpTable.appendRows(rows);
    folder.close(tables::HelpTexts);
    return added;
}

} // namespace tavrin::help
