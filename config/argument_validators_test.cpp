/*
 * Holds the path check to its rules in two ways: a table of named arguments, and a comparison with
 * a reference regular expression over thousands of short ones. The long arguments go to the loop
 * alone, since the expression recurses per character. The table also sends each case through the
 * lookup by validator name, so both entry points have to agree.
 */
#include "config/argument_validators.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/argument_validators_reference.hpp"

namespace brivel {
namespace {

constexpr std::string_view kEntry = "/packages/brivel/src/index.ts";

// An absolute root of about `length` characters made of short names.
std::string long_root(std::size_t length) {
  // Names are added whole, so the root may run up to three characters over; 40000 is a multiple of
  // four and gives exactly 10000 names.
  std::string root;
  while (root.size() < length) root += "/dev";
  return root;
}

struct EntryCase {
  const char* name;
  std::string argument;
  bool passes;
};

class AgentEngineEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(AgentEngineEntry, AdmitsOnlyAnAbsoluteRootThatNeverStepsBack) {
  EXPECT_EQ(is_agent_engine_entry(GetParam().argument), GetParam().passes);
  EXPECT_EQ(argument_passes(kAgentEngineEntryValidator, GetParam().argument), GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AgentEngineEntry,
    testing::Values(EntryCase{"checkout", "/home/ana/dev/brivel/packages/brivel/src/index.ts", true},
                    EntryCase{"hidden_and_dotted_names", "/home/.x/...a/packages/brivel/src/index.ts", true},
                    EntryCase{"root_folder_itself", "/packages/brivel/src/index.ts", false},
                    EntryCase{"relative_root", "dev/packages/brivel/src/index.ts", false},
                    EntryCase{"empty_name", "/home//packages/brivel/src/index.ts", false},
                    EntryCase{"stepping_back", "/home/ana/../packages/brivel/src/index.ts", false},
                    EntryCase{"current_folder", "/home/./ana/packages/brivel/src/index.ts", false},
                    EntryCase{"other_file", "/home/ana/packages/brivel/src/index.tsx", false},
                    EntryCase{"other_case", "/home/ana/packages/Brivel/src/index.ts", false},
                    // The regular expression's "." stopped at the line break and let this one through.
                    EntryCase{"stepping_back_after_a_line_break", "/a\n/../packages/brivel/src/index.ts", false},
                    EntryCase{"line_break_inside_a_name", "/a\n/b/packages/brivel/src/index.ts", true},
                    // 40,000 characters ended the program with a stack overflow in std::regex.
                    EntryCase{"long_root", long_root(40000) + std::string(kEntry), true},
                    EntryCase{"long_root_stepping_back", long_root(40000) + "/.." + std::string(kEntry), false},
                    EntryCase{"long_run_of_dots", "/" + std::string(40000, '.') + std::string(kEntry), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArgumentValidators, AnUnknownNamePassesNothing) {
  // "agent-engine" is a mere prefix of the real name and comes with a path that would pass, so the
  // refusal can come from the name alone.
  EXPECT_FALSE(argument_passes("agent-engine", "/home/ana/packages/brivel/src/index.ts"));
  EXPECT_FALSE(argument_passes("", ""));
}

// Every sequence of up to five pieces answers as the regular expression did.
TEST(ArgumentValidators, ShortArgumentsAnswerAsTheRegularExpression) {
  // The entry path is there with and without its leading slash, so it can follow a root that ends
  // in a slash as well as one that does not.
  const std::string pieces[] = {"/", ".", "..", "x", "packages/brivel/src/index.ts", std::string(kEntry)};
  std::vector<std::string> arguments{""};
  // Round `count` checks 6^count arguments, 9331 in all over the six rounds; the longest has 5 ×
  // 29 = 145 characters, short enough for the recursive expression.
  for (int count = 0; count <= 5; ++count) {
    std::vector<std::string> longer;
    for (const auto& argument : arguments) {
      // FAIL returns from the test, so the first differing argument is the one printed.
      if (is_agent_engine_entry(argument) != testing_support::reference_is_agent_engine_entry(argument))
        FAIL() << '"' << argument << '"';
      for (const auto& piece : pieces) longer.push_back(argument + piece);
    }
    arguments = std::move(longer);
  }
}

}  // namespace
}  // namespace brivel
