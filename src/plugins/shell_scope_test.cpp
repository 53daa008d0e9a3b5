/*
 * Runs the real permission policy against a table of spawn requests and checks both the verdict
 * and the text that comes with it. Each case goes through the same path: build the policy, take
 * the scopes of the spawn command for window `main`, then ask `program_in_scope`. Most of the
 * table probes the one entry script that `bun` may run; the rest covers the other listed programs
 * and some that are not listed.
 */
#include "plugins/shell_scope.hpp"

#include <gtest/gtest.h>

namespace brivel {
namespace {

// "/dev/dev/…" of about 40,000 characters: as long as the argument that once overflowed the stack.
std::string long_root() {
  // Each round adds 4 characters, so 10,000 rounds give exactly 40,000.
  std::string root;
  while (root.size() < 40000) root += "/dev";
  return root;
}

struct SpawnCase {
  const char* name;
  const char* program;
  std::vector<std::string> args;
  bool allowed;
};

class ShellScope : public testing::TestWithParam<SpawnCase> {};

TEST_P(ShellScope, AdmitsOnlyTheListedProgramsAndArguments) {
  const auto policy = make_permission_policy();
  const auto scopes = PolicyChecker(policy).check("plugin:shell|spawn", "main").value();
  const auto result = program_in_scope(scopes, GetParam().program, GetParam().args);
  EXPECT_EQ(result.ok(), GetParam().allowed);
  // Comparing the answer with the requested name works because the admitted entries in this table
  // have a `cmd` equal to their `name`. A case for an entry where the two differ would need a
  // field of its own.
  if (result) EXPECT_EQ(result.value(), GetParam().program);
  else EXPECT_EQ(result.error(), std::string("program not allowed on the configured shell scope: ") + GetParam().program);
}

// The NUL case passes its length explicitly: 12 characters before the NUL, the NUL itself and 29
// after it make 42. Without the 42 the string would end at "/tmp/evil.ts" and the case would no
// longer test a NUL. The closing lambda turns `name` into the test's suffix, so names must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShellScope,
    testing::Values(
        SpawnCase{"engine_from_checkout", "bun", {"run", "/home/ana/dev/brivel/packages/brivel/src/index.ts", "acp"}, true},
        SpawnCase{"bun_evaluating_code", "bun", {"-e", "require('child_process')"}, false},
        SpawnCase{"bun_other_script", "bun", {"run", "/tmp/x.ts", "acp"}, false},
        SpawnCase{"bun_stepping_back", "bun", {"run", "/home/ana/../packages/brivel/src/index.ts", "acp"}, false},
        SpawnCase{"bun_relative_root", "bun", {"run", "dev/packages/brivel/src/index.ts", "acp"}, false},
        SpawnCase{"bun_extra_argument", "bun", {"run", "/d/packages/brivel/src/index.ts", "acp", "--x"}, false},
        SpawnCase{"bun_bare", "bun", {}, false},
        SpawnCase{"bun_cut_short_by_nul",
                  "bun",
                  {"run", std::string("/tmp/evil.ts\0/packages/brivel/src/index.ts", 42), "acp"},
                  false},
        SpawnCase{"engine_from_a_long_root",
                  "bun",
                  {"run", long_root() + "/packages/brivel/src/index.ts", "acp"},
                  true},
        SpawnCase{"long_root_stepping_back",
                  "bun",
                  {"run", long_root() + "/../packages/brivel/src/index.ts", "acp"},
                  false},
        // What the fuzz target first found on the regular expression: slashes alone.
        SpawnCase{"long_run_of_slashes", "bun", {"run", std::string(40000, '/'), "acp"}, false},
        SpawnCase{"engine", "brivel", {"acp"}, true},
        SpawnCase{"gemini", "gemini", {"--acp"}, true},
        SpawnCase{"server_without_arguments", "brivel-design-mcp-http", {}, true},
        SpawnCase{"harness_without_arguments", "brivel-design-harness", {}, true},
        SpawnCase{"harness_with_an_argument", "brivel-design-harness", {"--inspect"}, false},
        SpawnCase{"windows_wrapper", "cmd", {"/c", "gemini"}, false},
        SpawnCase{"unlisted", "node", {}, false},
        SpawnCase{"path_instead_of_name", "/usr/bin/gemini", {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brivel
