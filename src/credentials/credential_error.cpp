/*
 * Turns a credential error code into a short code text, a readable message and a JSON object
 * holding both. Each switch lets Failed break out to the return below it, so that return also
 * answers for a value outside the enumeration.
 */
#include "credentials/credential_error.hpp"

namespace brivel::credentials {

std::string_view CredentialError::code_text() const {
  switch (code) {
    case CredentialErrorCode::InvalidReference: return "invalid-reference";
    case CredentialErrorCode::InvalidValue: return "invalid-value";
    case CredentialErrorCode::Locked: return "locked";
    case CredentialErrorCode::Unavailable: return "unavailable";
    case CredentialErrorCode::Failed: break;
  }
  return "failed";
}

std::string_view CredentialError::message() const {
  switch (code) {
    case CredentialErrorCode::InvalidReference: return "Credential reference is invalid";
    case CredentialErrorCode::InvalidValue: return "Credential value is invalid";
    case CredentialErrorCode::Locked: return "The system credential store is locked";
    case CredentialErrorCode::Unavailable: return "The system credential store is unavailable";
    case CredentialErrorCode::Failed: break;
  }
  return "The credential operation failed";
}

// Exactly two keys come out, for example "locked" under code and "The system credential store is
// locked" under message.
nlohmann::json CredentialError::to_json() const {
  return {{"code", code_text()}, {"message", message()}};
}

}  // namespace brivel::credentials
