// Credentials kept in the desktop's Secret Service (gnome-keyring, KWallet, KeePassXC ...), under
// the service name "app.brivel.design.credentials". Calls block on D-Bus: run them off the UI thread.
#pragma once

#include <glib.h>

#include "credentials/credential_backend.hpp"

namespace brivel::credentials {

class SecretServiceBackend final : public CredentialBackend {
 public:
  BackendResult<std::optional<std::string>> read(const std::string& account) override;
  BackendResult<std::monostate> write(const std::string& account, const std::string& value) override;
  BackendResult<std::monostate> remove(const std::string& account) override;
};

// How a Secret Service failure is reported to the page.
CredentialBackendError backend_error_from(const GError* error);

}  // namespace brivel::credentials
