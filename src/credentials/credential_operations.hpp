// The five credential commands, over any backend. Every failure is a CredentialError; values only
// ever leave through credential_read.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "credentials/credential_backend.hpp"
#include "credentials/credential_error.hpp"
#include "credentials/credential_ref.hpp"

namespace brivel::credentials {

// Configured and Missing describe the entry; Locked and Unavailable describe the store, in which
// case it stays unknown whether the entry exists.
enum class CredentialStatus { Configured, Missing, Locked, Unavailable };
enum class CredentialStoreAvailability { Available, Locked, Unavailable };

std::string_view status_text(CredentialStatus status);
std::string_view availability_text(CredentialStoreAvailability availability);

// An absent entry is a success holding an empty optional, so callers must check both the result
// and the optional.
CredentialResult<std::optional<std::string>> credential_read(CredentialBackend& backend,
                                                             const CredentialRef& reference);
CredentialResult<std::monostate> credential_write(CredentialBackend& backend, const CredentialRef& reference,
                                                  const std::string& value);
// Removing takes the same reference checks as reading, and InvalidReference is returned before the
// backend is called.
CredentialResult<std::monostate> credential_remove(CredentialBackend& backend, const CredentialRef& reference);
// Reads the value to find the answer, but hands back only the status.
CredentialResult<CredentialStatus> credential_status(CredentialBackend& backend, const CredentialRef& reference);
CredentialResult<CredentialStoreAvailability> credential_store_availability(CredentialBackend& backend);

}  // namespace brivel::credentials
