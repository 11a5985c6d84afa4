/*
 * Looks up a help text by topic and tells whether it quotes a message.
 */
#include "help_quotes.h"

#include "data/help_texts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrin::test {

std::string helpTextOf(std::string_view topic) {
    const std::vector<HelpText>& texts = helpTexts();
    const auto help =
        std::find_if(texts.begin(), texts.end(), [&](const HelpText& text) { return text.topic == topic; });
    // An unknown topic fails the test and gives an empty text, in which `helpQuotes` finds
    // nothing.
    if (help == texts.end()) {
        ADD_FAILURE() << "no help text for " << topic;
        return {};
    }
    return help->text;
}

bool helpQuotes(std::string_view topic, std::string_view message) {
    // The marks are part of the search, so “Save” is not found in “Save changes”.
    return helpTextOf(topic).find("“" + std::string(message) + "”") != std::string::npos;
}

} // namespace tavrin::test
