/*
 * Reads a credential's address from JSON and joins its parts into the account text used as the
 * storage key. Parsing checks only the shape, so a parsed reference may still hold parts that are
 * not allowed; account_for checks those before it joins them. The size rule for values is kept
 * here as well.
 */
#include "credentials/credential_ref.hpp"

#include <algorithm>
#include <array>

namespace brivel::credentials {
namespace {

constexpr std::size_t kMaxPartBytes = 64;
constexpr std::size_t kMaxValueBytes = 16384;

// Only these characters, so that ":" can never appear inside a part and make two references
// share one account text.
bool is_allowed_part_byte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

// The empty check is needed on its own because all_of is true for an empty range.
bool is_valid_part(const std::string& part) {
  return !part.empty() && part.size() <= kMaxPartBytes &&
         std::all_of(part.begin(), part.end(), is_allowed_part_byte);
}

}  // namespace

std::optional<CredentialRef> credential_ref_from_json(const nlohmann::json& value) {
  // This order is shared by the array form and the CredentialRef fields, so ["s3", "work",
  // "secret"] gives "secret" as the field. Reordering the keys alone would swap parts in the
  // object form.
  constexpr std::array<const char*, 3> keys = {"integrationId", "profileId", "field"};
  std::array<std::string, 3> parts;
  if (value.is_object()) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      auto it = value.find(keys[i]);
      if (it == value.end() || !it->is_string()) return std::nullopt;
      parts[i] = it->get<std::string>();
    }
  } else if (value.is_array() && value.size() == keys.size()) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (!value[i].is_string()) return std::nullopt;
      parts[i] = value[i].get<std::string>();
    }
  } else {
    return std::nullopt;
  }
  return CredentialRef{std::move(parts[0]), std::move(parts[1]), std::move(parts[2])};
}

CredentialResult<std::string> account_for(const CredentialRef& reference) {
  for (const std::string* part : {&reference.integration_id, &reference.profile_id, &reference.field}) {
    if (!is_valid_part(*part)) return credential_error(CredentialErrorCode::InvalidReference);
  }
  return "v1:" + reference.integration_id + ":" + reference.profile_id + ":" + reference.field;
}

bool is_valid_credential_value(std::string_view value) {
  return !value.empty() && value.size() <= kMaxValueBytes;
}

}  // namespace brivel::credentials
