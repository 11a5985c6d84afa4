#include "data/help_texts.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrin {
namespace {

// Every text file of help/texts is built in; one that no topic reads would never reach kbhelp, and a topic
// whose file is missing or misnamed fails helpTexts() itself.
TEST(HelpTexts, EveryBuiltInTextFileIsTheTextOfATopic) {
    const QStringList files = QDir(QStringLiteral(":/help/texts")).entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    const std::vector<HelpText>& texts = helpTexts();
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(file.endsWith(QStringLiteral(".txt")));
        const std::string topic = file.chopped(4).toStdString();
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [&](const HelpText& help) { return help.topic == topic; }));
    }
}

} // namespace
} // namespace tavrin
