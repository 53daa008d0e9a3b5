/*
 * Feeds text to parse_bounded_json and checks that ordinary JSON is readable and that broken or
 * too deeply nested text gives no value.
 */
#include "core/bounded_json.hpp"

#include <gtest/gtest.h>

#include <string>

namespace brivel {
namespace {

std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(BoundedJson, ReadsOrdinaryArguments) {
  const auto value = parse_bounded_json(R"({"path": "/tmp/a.fig", "options": {"scale": [1, 2]}})");
  ASSERT_TRUE(value);
  EXPECT_EQ((*value)["options"]["scale"][1], 2);
}

TEST(BoundedJson, RefusesWhatDoesNotParse) { EXPECT_FALSE(parse_bounded_json("{\"a\": ")); }

TEST(BoundedJson, TakesNestingUpToTheLimitAndRefusesDeeper) {
  // nested(2) is "[[]]", with its inner array at depth 1. So 128 brackets reach depth 127 and
  // pass, while 129 reach depth 128, the first one refused.
  EXPECT_TRUE(parse_bounded_json(nested(kMaxJsonDepth)));
  EXPECT_FALSE(parse_bounded_json(nested(kMaxJsonDepth + 1)));
}

TEST(BoundedJson, RefusesNestingThatWouldOverflowTheStackWhenWrittenBack) {
  EXPECT_FALSE(parse_bounded_json(nested(1'000'000)));
  EXPECT_FALSE(parse_bounded_json("{\"a\":" + nested(500'000) + "}"));
}

}  // namespace
}  // namespace brivel
