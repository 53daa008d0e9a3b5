// The error value of every credential command, as the page receives it.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "core/result.hpp"

namespace brivel::credentials {

// Declaration order is part of the contract with the page.
enum class CredentialErrorCode { InvalidReference, InvalidValue, Locked, Unavailable, Failed };

struct CredentialError {
  CredentialErrorCode code;

  std::string_view code_text() const;
  // Fixed texts: they never carry a value or an account, so nothing secret can leak through them.
  std::string_view message() const;
  nlohmann::json to_json() const;

  bool operator==(const CredentialError&) const = default;
};

template <typename T>
using CredentialResult = Result<T, CredentialError>;

inline Err<CredentialError> credential_error(CredentialErrorCode code) { return Err{CredentialError{code}}; }

}  // namespace brivel::credentials
