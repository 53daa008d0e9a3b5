/*
 * Tests how references are parsed, how they become account texts and how large a value may be. The
 * account tests go through a helper that turns a refusal into nullopt, so accepted and refused
 * references are compared in the same way. Parsing is tested apart from the part rules, because it
 * judges only the shape of the JSON.
 */
#include "credentials/credential_ref.hpp"

#include <gtest/gtest.h>

namespace brivel::credentials {
namespace {

using nlohmann::json;

// Also checks that a refusal carries InvalidReference, so a test expecting nullopt covers the
// error code too.
std::optional<std::string> account_of(const CredentialRef& reference) {
  auto account = account_for(reference);
  if (account) return account.value();
  EXPECT_EQ(account.error().code, CredentialErrorCode::InvalidReference);
  return std::nullopt;
}

TEST(CredentialRef, AccountTextJoinsTheThreePartsAfterTheVersion) {
  EXPECT_EQ(account_of({"openrouter", "default", "api-key"}), "v1:openrouter:default:api-key");
  // Covers the accepted limits together: every allowed punctuation mark, a part of exactly 64
  // bytes and a part of a single character.
  EXPECT_EQ(account_of({"a.b_c-9", std::string(64, 'z'), "0"}), "v1:a.b_c-9:" + std::string(64, 'z') + ":0");
}

// The reason is used both as the printed description and, after clean-up, as the test name, so it
// must be unique in the list.
struct BadPart {
  const char* why;
  CredentialRef reference;
};

void PrintTo(const BadPart& part, std::ostream* os) { *os << part.why; }

class InvalidReference : public testing::TestWithParam<BadPart> {};

TEST_P(InvalidReference, IsRefused) { EXPECT_EQ(account_of(GetParam().reference), std::nullopt); }

INSTANTIATE_TEST_SUITE_P(
    Parts, InvalidReference,
    testing::Values(BadPart{"upper case", {"OpenRouter", "default", "api-key"}},
                    BadPart{"empty integration", {"", "default", "api-key"}},
                    BadPart{"65 bytes", {std::string(65, 'a'), "default", "api-key"}},
                    BadPart{"colon would split the account", {"a", "b:c", "d"}},
                    BadPart{"empty field", {"a", "b", ""}},
                    BadPart{"space", {"a", "b", "api key"}},
                    BadPart{"non-ASCII letter", {"a", "b", "cl\xC3\xA9"}},
                    BadPart{"slash", {"a", "../b", "c"}}),
    [](const auto& info) {
      std::string name = info.param.why;
      // GoogleTest allows only letters, digits and underscores in these names, so "65 bytes"
      // becomes "65_bytes". The cast matters because isalnum is undefined for negative char
      // values.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(CredentialRef, ReadsTheObjectAndTheArrayForm) {
  auto from_object = credential_ref_from_json(
      json{{"integrationId", "pexels"}, {"profileId", "default"}, {"field", "api-key"}, {"extra", 1}});
  // ASSERT ends the test here, since the lines below dereference the optional.
  ASSERT_TRUE(from_object);
  EXPECT_EQ(from_object->integration_id, "pexels");
  EXPECT_EQ(from_object->profile_id, "default");
  EXPECT_EQ(from_object->field, "api-key");

  auto from_array = credential_ref_from_json(json::array({"s3", "work", "secret"}));
  ASSERT_TRUE(from_array);
  EXPECT_EQ(from_array->field, "secret");
}

TEST(CredentialRef, MalformedShapesAreNotReferences) {
  // Covers values that are neither object nor array, an object with a missing key or a number in
  // place of text, and arrays that are too short, too long or of mixed types.
  for (const json& value : {json(nullptr), json("v1:a:b:c"), json{{"integrationId", "a"}, {"profileId", "b"}},
                            json{{"integrationId", "a"}, {"profileId", "b"}, {"field", 3}},
                            json::array({"a", "b"}), json::array({"a", "b", "c", "d"}), json::array({"a", "b", 1})}) {
    EXPECT_FALSE(credential_ref_from_json(value)) << value.dump();
  }
}

TEST(CredentialValue, CountsBytesNotCharacters) {
  const std::string four_byte = "\xF0\x9F\x94\x91";  // one key emoji
  std::string at_limit;
  // 4096 repeats of 4 bytes make 16384, exactly the limit. One more emoji gives 16388 bytes, which
  // is refused although it is only 4097 characters.
  for (int i = 0; i < 4096; ++i) at_limit += four_byte;
  EXPECT_TRUE(is_valid_credential_value(at_limit));
  EXPECT_FALSE(is_valid_credential_value(at_limit + four_byte));
  EXPECT_TRUE(is_valid_credential_value(std::string(16384, 'k')));
  EXPECT_FALSE(is_valid_credential_value(std::string(16385, 'k')));
  EXPECT_FALSE(is_valid_credential_value(""));
}

}  // namespace
}  // namespace brivel::credentials
