/*
 * Checks `path_pattern_match` in three ways: a table of the fixed rules, a comparison with the
 * recursive matcher, and long inputs that only a matcher without backtracking answers quickly. The
 * comparison covers each pair of very short texts, then longer random ones. The last test joins
 * `expand_path_pattern` to the matcher, since the escapes written by one must be understood by the
 * other.
 */
#include "plugins/path_pattern.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "plugins/path_pattern_reference.hpp"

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

// Every text over the alphabet up to the given length, shortest first.
std::vector<std::string> all_texts(std::string_view alphabet, std::size_t longest) {
  // The list is also the work queue, seeded with the empty text so that empty patterns and paths
  // are tried too. Five letters up to length 4 give 1 + 5 + 25 + 125 + 625 = 781 texts.
  std::vector<std::string> texts{""};
  // Goes by index because `push_back` may move the elements and would invalidate an iterator.
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (texts[i].size() < longest)
      for (const char c : alphabet) texts.push_back(texts[i] + c);
  return texts;
}

TEST(PathPatternReference, EveryShortPatternAnswersAsTheRecursiveMatcher) {
  // No pattern below spells "b", so only a wildcard can take it; "*" is there for the escaped star
  // to match.
  const auto paths = all_texts("ab/.*", 4);
  for (const auto& pattern : all_texts("a/.*?\\", 4))
    for (const auto& path : paths)
      if (path_pattern_match(pattern, path) != testing_support::reference_path_pattern_match(pattern, path))
        FAIL() << '"' << pattern << "\" against \"" << path << '"';
}

TEST(PathPatternReference, LongerRandomPairsAnswerAsTheRecursiveMatcher) {
  // The fixed seed gives the same pairs on each run, so a failure can be repeated.
  std::mt19937 random(20240611);
  const auto text = [&](std::string_view alphabet, std::size_t longest) {
    std::string out(random() % (longest + 1), ' ');
    for (char& c : out) c = alphabet[random() % alphabet.size()];
    return out;
  };
  for (int i = 0; i < 200000; ++i) {
    // Ten characters hold at most five star steps, as two adjacent stars count as one, which keeps
    // the recursive matcher quick.
    const auto pattern = text("aAbB/.*?\\", 10);
    // Unlike the short paths above, these may hold a backslash, which an escaped backslash must
    // match.
    const auto path = text("aAbB/.*\\", 14);
    if (path_pattern_match(pattern, path) != testing_support::reference_path_pattern_match(pattern, path))
      FAIL() << '"' << pattern << "\" against \"" << path << '"';
  }
}

// Ten stars against a 41-character path kept the recursive matcher busy for half a minute.
TEST(PathPatternLong, ManyStarsAgainstALongPathAnswerAtOnce) {
  std::string pattern;
  for (int i = 0; i < 10; ++i) pattern += "*a";
  pattern += "b";
  EXPECT_FALSE(path_pattern_match(pattern, std::string(41, 'a')));
  // Ten of the 40 "a"s go to the literals and the stars share the other 30.
  EXPECT_TRUE(path_pattern_match(pattern, std::string(40, 'a') + "b"));
  EXPECT_TRUE(path_pattern_match("/**/**/**/**/**/**/**/**/**/**/x", "/a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q/r/s/x"));
  // Differs from the path above in its last letter only, so the refusal comes after the whole path
  // was read.
  EXPECT_FALSE(path_pattern_match("/**/**/**/**/**/**/**/**/**/**/x", "/a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q/r/s/y"));
  // The fuzz target's first find on the recursive matcher: eight stars against 35 bytes.
  EXPECT_FALSE(path_pattern_match("***************\x0b",
                                  "***?**************\x01\x04\x0b\xff***\xff\x0b\xff***\xff/\xf1*"));
}

TEST(PathPatternVariables, ExpandAsLiteralFoldersAndDropUnknownOnes) {
  // The home folder holds a star to test the escaping, and the runtime folder is missing, which
  // must give the same nothing as an unknown name.
  const PathVariables variables{"/home/a*b", "/home/a*b/.local/share", "/home/a*b/.local/share/app.brivel.design",
                                std::nullopt};
  EXPECT_EQ(expand_path_pattern("$HOME/x", variables), "/home/a\\*b/x");
  EXPECT_EQ(expand_path_pattern("$APPLOCALDATA/**", variables), "/home/a\\*b/.local/share/app.brivel.design/**");
  EXPECT_EQ(expand_path_pattern("$RUNTIME/brivel-design/mcp.json", variables), std::nullopt);
  EXPECT_EQ(expand_path_pattern("$NOPE/x", variables), std::nullopt);
  EXPECT_EQ(expand_path_pattern("**", variables), "**");
  EXPECT_TRUE(path_pattern_match(*expand_path_pattern("$APPLOCALDATA/**", variables),
                                 "/home/a*b/.local/share/app.brivel.design/cache/v1/f"));
  // Without the escape, the star from the folder's name would take the "X" and admit another
  // folder.
  EXPECT_FALSE(path_pattern_match(*expand_path_pattern("$HOME/x", variables), "/home/aXb/x"));
}

}  // namespace
}  // namespace brivel
