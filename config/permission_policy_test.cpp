/*
 * Checks the policy as it is built: the count and windows of its grants, the refusals, the scope
 * values that reach several kinds of command, and the wildcard matcher by itself. The scope cases
 * go through PolicyChecker as window `main`, so table, scope numbers and lookup are tested
 * together. A command key added to or taken from the table changes the count expected below.
 */
#include "config/permission_policy.hpp"

#include <gtest/gtest.h>

namespace brivel {
namespace {

using nlohmann::json;

class Policy : public testing::Test {
 protected:
  PermissionPolicy policy = make_permission_policy();
  // Declared after `policy`, because the checker keeps a reference to it and members are built in
  // order of declaration.
  PolicyChecker checker{policy};

  std::vector<json> allowed(const char* key) {
    auto scopes = checker.check(key, "main");
    // A refusal is recorded as a failure and yields an empty list, so a test that expects an empty
    // list also demands that the command is granted.
    EXPECT_TRUE(scopes) << key;
    return scopes ? scopes.value().allow : std::vector<json>();
  }
};

TEST_F(Policy, GrantsOneHundredTwentyFourCommandsToWindowMainOnly) {
  // Counts keys, not grants: `open` and `save` of the dialog have two grants each, so 126 grants
  // make 124 keys.
  EXPECT_EQ(policy.allowed_commands.size(), 124u);
  EXPECT_EQ(policy.allowed_commands.at("plugin:clipboard-manager|read_html").size(), 1u);
  for (const auto& [key, grants] : policy.allowed_commands) {
    EXPECT_TRUE(key.starts_with("plugin:")) << key;
    for (const auto& grant : grants) EXPECT_EQ(grant.window_pattern, "main") << key;
  }
  EXPECT_EQ(policy.allowed_commands.at("plugin:dialog|open").size(), 2u);
  EXPECT_EQ(policy.allowed_commands.at("plugin:dialog|message").size(), 1u);
  for (const auto& [number, scope] : policy.command_scopes) EXPECT_TRUE(scope.deny.empty());
}

struct Refusal {
  const char* key;
  const char* window;
};

class RefusedCommand : public Policy, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusedCommand, FailsWithTheAclText) {
  const auto result = checker.check(GetParam().key, GetParam().window);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), std::string("Command ") + GetParam().key + " not allowed by ACL");
}

// The last two keys are in the policy, but "settings" and the empty label do not match the pattern
// "main"; the others have no entry for any window.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedCommand,
                         testing::Values(Refusal{"plugin:fs|rename", "main"}, Refusal{"plugin:fs|copy_file", "main"},
                                         Refusal{"plugin:window|set_title", "main"},
                                         Refusal{"plugin:window|close", "main"},
                                         Refusal{"plugin:window|set_size", "main"},
                                         Refusal{"plugin:shell|execute", "main"},
                                         Refusal{"plugin:fs|read_file", "settings"},
                                         Refusal{"plugin:opener|open_url", ""}));

TEST_F(Policy, GivesEachCommandItsScopeAndTheOpenerItsGlobalOne) {
  EXPECT_EQ(allowed("plugin:fs|read_text_file"), allowed("plugin:fs|exists"));
  EXPECT_EQ(allowed("plugin:fs|read_text_file").size(), 4u);
  EXPECT_EQ(allowed("plugin:fs|write_file"), allowed("plugin:fs|open"));
  EXPECT_EQ(allowed("plugin:fs|watch"), std::vector<json>{json({{"path", "**"}})});
  EXPECT_TRUE(allowed("plugin:fs|fstat").empty());
  EXPECT_TRUE(checker.check("plugin:window|internal_toggle_maximize", "main"));
  const auto urls = allowed("plugin:opener|open_url");
  EXPECT_EQ(urls.size(), 4u);
  // The URL patterns come from the plugin's global scope, so `reveal_item_in_dir` carries them
  // too.
  EXPECT_EQ(urls, allowed("plugin:opener|reveal_item_in_dir"));
}

TEST_F(Policy, OffersTheAgentProgramsButNotTheWindowsWrapper) {
  std::vector<std::string> names;
  for (const auto& entry : allowed("plugin:shell|spawn")) names.push_back(entry["name"]);
  // The comparison covers the order as well, which is that of spawnable_programs.
  EXPECT_EQ(names, (std::vector<std::string>{"brivel", "bun", "claude-agent-acp", "codex-acp", "gemini",
                                             "brivel-design-mcp-http", "brivel-design-harness"}));
}

struct Wildcard {
  const char* pattern;
  const char* text;
  bool matches;
};

class WildcardCase : public testing::TestWithParam<Wildcard> {};

TEST_P(WildcardCase, MatchesAnyRunForAStar) {
  EXPECT_EQ(wildcard_match(GetParam().pattern, GetParam().text), GetParam().matches);
}

// "*" against the empty text never enters the matching loop and passes because closing stars are
// skipped.
INSTANTIATE_TEST_SUITE_P(Cases, WildcardCase,
                         testing::Values(Wildcard{"main", "main", true}, Wildcard{"main", "main2", false},
                                         Wildcard{"https://*", "https://a.example/b/c?d", true},
                                         Wildcard{"https://*", "http://a", false}, Wildcard{"*", "", true},
                                         Wildcard{"a*b*c", "a-b-b-c", true}, Wildcard{"a*b*c", "a-b-b-", false}));

}  // namespace
}  // namespace brivel
