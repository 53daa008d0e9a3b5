/*
 * Tests the decoder with texts of no, one and two padding characters and with texts it has to
 * refuse.
 */
#include "core/base64.hpp"

#include <gtest/gtest.h>

#include <string>

namespace brivel {
namespace {

std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64, DecodesPaddedTextOfEveryRemainder) {
  // The last expected value gives its length, as a plain literal would end at its first zero byte.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""}, {"Zg==", "f"}, {"Zm8=", "fo"}, {"Zm9v", "foo"}, {"Zm9vYmFy", "foobar"}, {"AP8A/w==", std::string_view("\0\xff\0\xff", 4)},
  };
  for (const auto& [text, expected] : cases) {
    const auto decoded = decode_base64(text);
    ASSERT_TRUE(decoded.has_value()) << text;
    EXPECT_EQ(*decoded, bytes_of(expected)) << text;
  }
}

TEST(Base64, RefusesWhatIsNotPaddedStandardBase64) {
  // "Zg==Zg==" has padding before the last group, and "Zm-_" uses characters outside the standard
  // alphabet.
  for (const std::string_view text : {"Zg", "Zg=", "Z===", "Zm9v!A==", "Zm-_", "Zg==Zg==", "=Zm9"}) EXPECT_FALSE(decode_base64(text).has_value()) << text;
}

}  // namespace
}  // namespace brivel
