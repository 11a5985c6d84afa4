/*
 * Checks the help texts on two sides: finding a topic's record in a help table, and filling up an
 * older table with the topics the program knows. Tables hold GBK text while topics in the code are
 * UTF-8, so a topic passes through gbk() before a search and results come back through
 * utf8FromGbk(). helpTexts() is the reference for what a complete table must hold. The tests of
 * adding close the folder's tables first, run addMissingHelpTopics(), and then look at both the
 * returned topics and the table itself.
 */
#include "help/help_groups.h"
#include "help/help_library.h"

#include "tests/support/temp_folder.h"

#include "data/help_texts.h"
#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/failure.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrin::help {
namespace {

using test::appendRows;
using test::fieldText;

// Records count from 1, so the loop includes recordCount(); the result counts from 0, and
// topics[0] is record 1.
std::vector<std::string> topicsOf(const Table& helpTable) {
    std::vector<std::string> topics;
    for (int record = 1; record <= helpTable.recordCount(); ++record)
        topics.push_back(fieldText(helpTable, record, fields::HelpTopic));
    return topics;
}

TEST(HelpLibrary, EveryTopicOfTheBrowserHasAProgramTextAndIsFoundInAFreshFolder) {
    auto temp = test::TempFolder::withPermanentTables();
    const Table& helpTable = temp->folder().table(tables::HelpTexts);
    int topics = 0;
    for (const HelpGroup& group : helpGroups())
        for (const std::string& topic : group.topics) {
            // Names the topic in a failure message, since the assertions below are the same for
            // each round.
            SCOPED_TRACE(topic);
            ++topics;
            const auto text = std::find_if(helpTexts().begin(), helpTexts().end(),
                                           [&](const HelpText& help) { return help.topic == topic; });
            // Stops here when the program has no text for the topic, because text is dereferenced
            // below.
            ASSERT_NE(text, helpTexts().end());
            const std::optional<HelpEntry> found = findHelpEntry(helpTable, gbk(topic));
            ASSERT_TRUE(found);
            EXPECT_EQ(utf8FromGbk(trimRight(found->topic)), topic);
            EXPECT_EQ(utf8FromGbk(found->text), text->text);
        }
    // Fixes the number of topics, so that an empty or shortened list of groups cannot pass by
    // looping over less.
    EXPECT_EQ(topics, 16);
}

TEST(HelpLibrary, TheFirstRecordOfTheTopicIsFoundTrailingBlanksAsideAndNothingForAnUnknownOne) {
    test::TempFolder temp;
    Table& helpTable = temp.folder().createFromCatalogue(tables::HelpTexts);
    // The four records hold a repeated topic, a topic that is the beginning of another, and an
    // empty one. A search by prefix would return 第一条 for 打印, while a match of the whole topic
    // passes over the first two records and returns 短的.
    appendRows(helpTable, {{{fields::HelpTopic, "打印课表"}, {fields::HelpText, "第一条"}},
                           {{fields::HelpTopic, "打印课表"}, {fields::HelpText, "第二条"}},
                           {{fields::HelpTopic, "打印"}, {fields::HelpText, "短的"}},
                           {{fields::HelpTopic, ""}, {fields::HelpText, "空的"}}});
    // Blanks after the topic are ignored but a blank before it counts, so "打印课表   " finds record 1
    // and " 打印课表" finds nothing. Unknown topics must not fall through to the record with the empty
    // topic.
    const struct {
        const char* topic;
        const char* text; // nullptr: not found
    } cases[] = {
        {"打印课表", "第一条"},    {"打印课表   ", "第一条"}, {"打印", "短的"},
        {"打印课表打印", nullptr}, {" 打印课表", nullptr},    {"学科场地查询", nullptr},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.topic);
        const std::optional<HelpEntry> found = findHelpEntry(helpTable, gbk(each.topic));
        ASSERT_EQ(found.has_value(), each.text != nullptr);
        if (found) {
            EXPECT_EQ(utf8FromGbk(found->text), each.text);
        }
    }
    // A table without the topic field gives no entry instead of a failure.
    TableSchema noTopic{{textField("x", 10)}, {}};
    EXPECT_FALSE(findHelpEntry(temp.folder().create("other", noTopic), gbk("打印课表")));
}

TEST(HelpLibrary, AnOlderHelpTableGetsTheMissingTopicsAndKeepsItsOwnTexts) {
    test::TempFolder temp;
    appendRows(temp.folder().createFromCatalogue(tables::HelpTexts),
               {{{fields::HelpTopic, "打印课表"}, {fields::HelpText, "本校自己写的说明"}},
                {{fields::HelpTopic, "旧的题目"}, {fields::HelpText, "旧的说明"}}});
    temp.folder().closeAll();

    const std::vector<std::string> added = addMissingHelpTopics(temp.folder());

    // One topic, 打印课表, is there already, so one fewer than the program's texts is added. With the
    // two records present before, the table ends at size - 1 + 2 = size + 1.
    EXPECT_EQ(added.size(), helpTexts().size() - 1);
    EXPECT_EQ(std::count(added.begin(), added.end(), "打印课表"), 0);
    // The table must be left closed; the next line opens it afresh.
    EXPECT_FALSE(temp.folder().isOpen(tables::HelpTexts));
    const Table& helpTable = temp.folder().table(tables::HelpTexts);
    const std::vector<std::string> topics = topicsOf(helpTable);
    ASSERT_EQ(topics.size(), helpTexts().size() + 1);
    // New topics go behind the existing records, whose order stays, and a topic the program does
    // not know is kept too.
    EXPECT_EQ(topics[0], "打印课表");
    EXPECT_EQ(topics[1], "旧的题目");
    EXPECT_EQ(utf8FromGbk(helpTable.text(1, fields::HelpText)), "本校自己写的说明");
    EXPECT_EQ(utf8FromGbk(findHelpEntry(helpTable, gbk("学科场地查询"))->text),
              std::find_if(helpTexts().begin(), helpTexts().end(), [](const HelpText& help) {
                  return help.topic == "学科场地查询";
              })->text);
    temp.folder().closeAll();

    EXPECT_TRUE(addMissingHelpTopics(temp.folder()).empty()) << "a second start adds nothing";
    EXPECT_EQ(temp.folder().table(tables::HelpTexts).recordCount(), static_cast<int>(helpTexts().size()) + 1);
}

// A topic longer than the field could only be stored cut off, would then never match its full
// name, and would be added again at each start. It is left out instead: the field takes 12 bytes,
// 打印课表 needs 8 and goes in.
TEST(HelpLibrary, ATopicFieldTooNarrowForATopicNeverGetsItAgainAndAgain) {
    test::TempFolder temp;
    temp.folder().create(tables::HelpTexts,
                         {{textField(fields::HelpTopic, 12), memoField(fields::HelpText)}, {}});
    temp.folder().closeAll();

    const std::vector<std::string> added = addMissingHelpTopics(temp.folder());
    EXPECT_EQ(std::count(added.begin(), added.end(), "计划课时及任课老师选入"), 0) << "22 bytes";
    EXPECT_EQ(std::count(added.begin(), added.end(), "打印课表"), 1);
    // The limit is in GBK bytes, two for each Chinese character, so the topic is converted before
    // it is measured.
    for (const std::string& topic : added)
        EXPECT_LE(gbk(topic).size(), 12u) << topic;
    EXPECT_TRUE(addMissingHelpTopics(temp.folder()).empty());
}

// A help table without its topic or text field is a damaged file: nothing is added to it.
TEST(HelpLibrary, AHelpTableWithoutTopicOrTextFieldIsADamagedFileLeftAlone) {
    test::TempFolder temp;
    temp.folder().create(tables::HelpTexts, {{textField(fields::HelpTopic, 30)}, {}});
    temp.folder().closeAll();
    try {
        addMissingHelpTopics(temp.folder());
        // Reached only if nothing was thrown; without it the test would pass when the missing text
        // field goes unnoticed.
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.kind(), FailureKind::DamagedFile);
    }
    temp.folder().closeAll();
    // Opens the file by its path after closing the folder's tables, so the count comes from what
    // is on disk.
    EXPECT_EQ(Table::open(temp.folder().tablePath(tables::HelpTexts))->recordCount(), 0);
}

} // namespace
} // namespace tavrin::help
