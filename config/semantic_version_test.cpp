/*
 * Tests the parser with one version that has all five parts and a list of malformed ones.
 */
#include "config/semantic_version.hpp"

#include <gtest/gtest.h>

namespace brivel {
namespace {

TEST(SemanticVersion, ParsesTheParts) {
  // The dash in "build-7" comes after the plus and has to stay in the build part.
  const auto version = parse_semantic_version("0.14.0-beta.2+build-7");
  ASSERT_TRUE(version);
  EXPECT_EQ(version->major, 0u);
  EXPECT_EQ(version->minor, 14u);
  EXPECT_EQ(version->patch, 0u);
  EXPECT_EQ(version->pre_release, "beta.2");
  EXPECT_EQ(version->build, "build-7");
}

class MalformedVersion : public testing::TestWithParam<const char*> {};

TEST_P(MalformedVersion, IsRejected) {
  EXPECT_FALSE(parse_semantic_version(GetParam()));
}

// "1.2.-3" loses "-3" as a pre-release and fails on the empty patch number.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedVersion,
                         testing::Values("", "1", "1.2", "1.2.3.4", "01.2.3", "1.x.3", "1.2.3-", "1.2.3+", "1.2.3-a..b",
                                         "1.2.-3"));

}  // namespace
}  // namespace brivel
