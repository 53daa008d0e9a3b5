// The agent engine entry check as first written: a regular expression. std::regex recurses per
// character, so only the tests and the fuzz target run it, on short arguments, to hold the loop to
// the same answers. Its "." stops at a line break, so a "." or ".." name after one went unseen;
// the loop refuses those names wherever they stand, and the comparisons leave line breaks out.
#pragma once

#include <regex>
#include <string>

namespace brivel::testing_support {

inline bool reference_is_agent_engine_entry(const std::string& argument) {
  static const std::regex entry(R"((?!.*/\.\.?(/|$))/(?:[^/]+/)+packages/brivel/src/index\.ts)",
                                std::regex::ECMAScript);
  return std::regex_match(argument, entry);
}

}  // namespace brivel::testing_support
