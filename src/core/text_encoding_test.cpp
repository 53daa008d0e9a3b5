/*
 * Checks percent decoding with a table of inputs and UTF-8 repair with a few direct comparisons.
 */
#include "core/text_encoding.hpp"

#include <gtest/gtest.h>

namespace brivel {
namespace {

struct DecodeCase {
  const char* input;
  const char* expected;
};

// GoogleTest calls this to print a parameter, so a failing case is shown by its input text.
void PrintTo(const DecodeCase& c, std::ostream* out) {
  *out << c.input;
}

class PercentDecode : public testing::TestWithParam<DecodeCase> {};

TEST_P(PercentDecode, DecodesEscapesAndKeepsBrokenOnes) {
  EXPECT_EQ(percent_decode(GetParam().input), GetParam().expected);
}

// Covers cut-off and non-hex escapes, an escaped slash, and three escapes that together form one
// UTF-8 character.
INSTANTIATE_TEST_SUITE_P(Cases, PercentDecode,
                         testing::Values(DecodeCase{"c%20d.pen", "c d.pen"}, DecodeCase{"%41%62", "Ab"},
                                         DecodeCase{"100%", "100%"}, DecodeCase{"%2", "%2"},
                                         DecodeCase{"%zz%4", "%zz%4"}, DecodeCase{"a%2Fb", "a/b"},
                                         DecodeCase{"%e2%82%ac", "\xE2\x82\xAC"}));

TEST(Utf8Lossy, ReplacesInvalidBytesAndKeepsValidText) {
  EXPECT_EQ(utf8_lossy("plain €"), "plain €");
  EXPECT_EQ(utf8_lossy("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(utf8_lossy("\xC3"), "\xEF\xBF\xBD");
  EXPECT_EQ(utf8_lossy(""), "");
}

}  // namespace
}  // namespace brivel
