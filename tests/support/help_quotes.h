#pragma once

#include <string>
#include <string_view>

namespace tavrin::test {

// The help text of `topic` (UTF-8) as a fresh program folder gets it; fails the test for an unknown topic.
std::string helpTextOf(std::string_view topic);
// Whether that help text quotes `message` (UTF-8) between the quotation marks with which the help texts
// quote what the screens say.
bool helpQuotes(std::string_view topic, std::string_view message);

} // namespace tavrin::test
