#include "plugins/path_pattern.hpp"

#include <gtest/gtest.h>

namespace brivel {
namespace {

struct PatternCase {
  const char* pattern;
  const char* path;
  bool matches;
};

class PathPattern : public testing::TestWithParam<PatternCase> {};

TEST_P(PathPattern, FollowsTheFixedRules) {
  EXPECT_EQ(path_pattern_match(GetParam().pattern, GetParam().path), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PathPattern,
    testing::Values(PatternCase{"**", "/home/ana/Designs/a.fig", true},
                    PatternCase{"**", "/home/ana/.config/a.fig", false},    // hidden folder
                    PatternCase{"**", "/home/ana/.a.fig", false},           // hidden file
                    PatternCase{"**", "/home/ana/a.fig.", true},            // a dot inside a name is fine
                    PatternCase{"/home/*/a.fig", "/home/ana/a.fig", true},
                    PatternCase{"/home/*/a.fig", "/home/ana/x/a.fig", false},  // "*" stays in one folder
                    PatternCase{"/home/*/a.fig", "/home/.ana/a.fig", false},
                    PatternCase{"/home/ana/?.fig", "/home/ana/a.fig", true},
                    PatternCase{"/home/ana/?.fig", "/home/ana/.fig", false},
                    PatternCase{"/home/ana/a?fig", "/home/ana/a/fig", false},
                    PatternCase{"/home/ana/**", "/home/ana", true},          // the folder itself
                    PatternCase{"/home/ana/**", "/home/anabel/a", false},
                    PatternCase{"/home/ana/**", "/home/ana/x/.y/z", false},
                    PatternCase{"/home/ana/.brivel-design/mcp.json", "/HOME/Ana/.Brivel-Design/MCP.json", true},
                    PatternCase{"/a\\*b/**", "/a*b/c", true},  // escaped star is literal
                    PatternCase{"/a\\*b/**", "/axb/c", false}));

TEST(PathPatternVariables, ExpandAsLiteralFoldersAndDropUnknownOnes) {
  const PathVariables variables{"/home/a*b", "/home/a*b/.local/share", "/home/a*b/.local/share/app.brivel.design",
                                std::nullopt};
  EXPECT_EQ(expand_path_pattern("$HOME/x", variables), "/home/a\\*b/x");
  EXPECT_EQ(expand_path_pattern("$APPLOCALDATA/**", variables), "/home/a\\*b/.local/share/app.brivel.design/**");
  EXPECT_EQ(expand_path_pattern("$RUNTIME/brivel-design/mcp.json", variables), std::nullopt);
  EXPECT_EQ(expand_path_pattern("$NOPE/x", variables), std::nullopt);
  EXPECT_EQ(expand_path_pattern("**", variables), "**");
  EXPECT_TRUE(path_pattern_match(*expand_path_pattern("$APPLOCALDATA/**", variables),
                                 "/home/a*b/.local/share/app.brivel.design/cache/v1/f"));
  EXPECT_FALSE(path_pattern_match(*expand_path_pattern("$HOME/x", variables), "/home/aXb/x"));
}

}  // namespace
}  // namespace brivel
