/*
 * Runs the credential commands on whichever backend the caller passes in. Read, write and remove
 * go through one helper, which builds the account text from the reference, calls the backend and
 * translates its failure into an error code. Status is a read whose value is dropped, while the
 * availability check reads one fixed account directly. Nothing is cached between calls, so an
 * answer reflects what the backend reported at that moment.
 */
#include "credentials/credential_operations.hpp"

namespace brivel::credentials {
namespace {

// A fixed account that is only ever read, so probing never changes the store.
constexpr const char* kAvailabilityProbeAccount = "v1:system:default:availability";

// Failed leaves the switch by break, so it shares the final return with any value outside the
// enumeration.
CredentialErrorCode code_for(CredentialBackendError kind) {
  switch (kind) {
    case CredentialBackendError::Locked: return CredentialErrorCode::Locked;
    case CredentialBackendError::Unavailable: return CredentialErrorCode::Unavailable;
    case CredentialBackendError::Failed: break;
  }
  return CredentialErrorCode::Failed;
}

// Validates the reference and runs one backend operation on its account, turning backend kinds
// into error codes.
template <typename T, typename Operation>
CredentialResult<T> with_account(const CredentialRef& reference, Operation operation) {
  // The account must exist before the operation runs: a reference with a bad part returns here
  // with InvalidReference, and the backend is not called at all.
  auto account = account_for(reference);
  if (!account) return Err{account.error()};
  BackendResult<T> outcome = operation(account.value());
  if (!outcome) return credential_error(code_for(outcome.error()));
  return std::move(outcome).value();
}

}  // namespace

std::string_view status_text(CredentialStatus status) {
  switch (status) {
    case CredentialStatus::Configured: return "configured";
    case CredentialStatus::Missing: return "missing";
    case CredentialStatus::Locked: return "locked";
    case CredentialStatus::Unavailable: break;
  }
  return "unavailable";
}

std::string_view availability_text(CredentialStoreAvailability availability) {
  switch (availability) {
    case CredentialStoreAvailability::Available: return "available";
    case CredentialStoreAvailability::Locked: return "locked";
    case CredentialStoreAvailability::Unavailable: break;
  }
  return "unavailable";
}

CredentialResult<std::optional<std::string>> credential_read(CredentialBackend& backend,
                                                             const CredentialRef& reference) {
  // Capturing by reference is enough because with_account calls the lambda before it returns and
  // does not keep it.
  return with_account<std::optional<std::string>>(reference,
                                                  [&](const std::string& account) { return backend.read(account); });
}

CredentialResult<std::monostate> credential_write(CredentialBackend& backend, const CredentialRef& reference,
                                                  const std::string& value) {
  // The value is checked before the reference: an empty value is reported as such even when the
  // reference is also wrong.
  if (!is_valid_credential_value(value)) return credential_error(CredentialErrorCode::InvalidValue);
  return with_account<std::monostate>(reference,
                                      [&](const std::string& account) { return backend.write(account, value); });
}

CredentialResult<std::monostate> credential_remove(CredentialBackend& backend, const CredentialRef& reference) {
  return with_account<std::monostate>(reference,
                                      [&](const std::string& account) { return backend.remove(account); });
}

// Only InvalidReference and Failed come back as errors from here; an absent entry, a locked store
// and an unavailable store are all successful answers.
CredentialResult<CredentialStatus> credential_status(CredentialBackend& backend, const CredentialRef& reference) {
  auto value = credential_read(backend, reference);
  if (!value) {
    // A locked or missing store is an answer here, not a failure.
    if (value.error().code == CredentialErrorCode::Locked) return CredentialStatus::Locked;
    if (value.error().code == CredentialErrorCode::Unavailable) return CredentialStatus::Unavailable;
    return Err{value.error()};
  }
  // This tests whether the optional holds a value, not what the text is, so a stored empty text
  // would still count as Configured.
  return value.value() ? CredentialStatus::Configured : CredentialStatus::Missing;
}

// An absent probe entry is still a successful read, so Available means that the store answered,
// not that anything is stored under the account.
CredentialResult<CredentialStoreAvailability> credential_store_availability(CredentialBackend& backend) {
  auto outcome = backend.read(kAvailabilityProbeAccount);
  if (!outcome) {
    if (outcome.error() == CredentialBackendError::Locked) return CredentialStoreAvailability::Locked;
    if (outcome.error() == CredentialBackendError::Unavailable) return CredentialStoreAvailability::Unavailable;
    // The availability enumeration has no member for a general failure, so this kind is returned
    // as an error.
    return credential_error(CredentialErrorCode::Failed);
  }
  return CredentialStoreAvailability::Available;
}

}  // namespace brivel::credentials
