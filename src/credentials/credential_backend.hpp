// The store the credential commands run against. The desktop uses the Secret Service; tests use a
// map, so that the command rules can be checked without a session bus.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "core/result.hpp"

namespace brivel::credentials {

enum class CredentialBackendError { Locked, Unavailable, Failed };

template <typename T>
using BackendResult = Result<T, CredentialBackendError>;

class CredentialBackend {
 public:
  virtual ~CredentialBackend() = default;
  // No value when the account has no entry.
  virtual BackendResult<std::optional<std::string>> read(const std::string& account) = 0;
  // Creates or replaces the entry.
  virtual BackendResult<std::monostate> write(const std::string& account, const std::string& value) = 0;
  // Removing an entry that does not exist succeeds.
  virtual BackendResult<std::monostate> remove(const std::string& account) = 0;
};

}  // namespace brivel::credentials
