// The address of one stored credential and the account text it is stored under.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "credentials/credential_error.hpp"

namespace brivel::credentials {

struct CredentialRef {
  std::string integration_id;
  std::string profile_id;
  std::string field;
};

// Reads the shape only: an object with the three keys (others ignored) or an array of three
// texts. Anything else is a malformed argument, which the command bridge reports itself.
std::optional<CredentialRef> credential_ref_from_json(const nlohmann::json& value);

// "v1:<integrationId>:<profileId>:<field>", or invalid-reference when a part breaks the rules.
CredentialResult<std::string> account_for(const CredentialRef& reference);

// Values are 1 to 16384 bytes of UTF-8.
bool is_valid_credential_value(std::string_view value);

}  // namespace brivel::credentials
