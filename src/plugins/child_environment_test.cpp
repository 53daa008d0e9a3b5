/*
 * Checks environment_name_allowed against a table of names, one test per row, covering refused
 * families, refused single names, malformed names and allowed near misses.
 */
#include "plugins/child_environment.hpp"

#include <gtest/gtest.h>

#include <string>

namespace brivel {
namespace {

struct NameCase {
  std::string name;
  bool allowed;
};

class ChildEnvironment : public testing::TestWithParam<NameCase> {};

TEST_P(ChildEnvironment, RefusesWhatRunsOtherCode) {
  // The name is printed on failure, since the test's own name holds only the row's index.
  EXPECT_EQ(environment_name_allowed(GetParam().name), GetParam().allowed) << GetParam().name;
}

// The NUL case needs its explicit length of 3: built from the bare literal, the string would end
// at "A", an allowed name. Among the near misses, GITHUB_TOKEN lacks the underscore of "GIT_",
// ENVIRONMENT is not exactly "ENV", and node_options shows that case counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChildEnvironment,
    testing::Values(NameCase{"LD_PRELOAD", false}, NameCase{"LD_AUDIT", false}, NameCase{"GCONV_PATH", false},
                    NameCase{"NODE_OPTIONS", false}, NameCase{"NODE_PATH", false}, NameCase{"BUN_OPTIONS", false},
                    NameCase{"BASH_ENV", false}, NameCase{"ENV", false}, NameCase{"BASH_FUNC_ls%%", false},
                    NameCase{"SHELLOPTS", false}, NameCase{"PYTHONSTARTUP", false}, NameCase{"PYTHONPATH", false},
                    NameCase{"PYTHONWARNINGS", false}, NameCase{"PERL5OPT", false}, NameCase{"RUBYOPT", false},
                    NameCase{"JAVA_TOOL_OPTIONS", false}, NameCase{"OPENSSL_CONF", false},
                    NameCase{"GIT_SSH_COMMAND", false}, NameCase{"GIT_CONFIG_COUNT", false},
                    NameCase{"EDITOR", false}, NameCase{"PAGER", false}, NameCase{"", false},
                    NameCase{"A=B", false}, NameCase{std::string("A\0B", 3), false},
                    // Near misses stay allowed: the rules name whole variables and families.
                    NameCase{"PORT", true}, NameCase{"NODE_ENV", true}, NameCase{"LDFLAGS", true},
                    NameCase{"GITHUB_TOKEN", true}, NameCase{"ENVIRONMENT", true}, NameCase{"node_options", true},
                    NameCase{"PATH", true}, NameCase{"LANG", true}));

}  // namespace
}  // namespace brivel
