#include "credentials/secret_service_backend.hpp"

#include <gio/gio.h>
#include <libsecret/secret.h>

#include <memory>

namespace brivel::credentials {
namespace {

constexpr const char* kServiceName = "app.brivel.design.credentials";

const SecretSchema* credential_schema() {
  static const SecretSchema schema = {
      kServiceName,
      SECRET_SCHEMA_NONE,
      {
          {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
  };
  return &schema;
}

struct ItemListDeleter {
  void operator()(GList* items) const { g_list_free_full(items, g_object_unref); }
};

}  // namespace

CredentialBackendError backend_error_from(const GError* error) {
  if (error->domain == SECRET_ERROR) {
    if (error->code == SECRET_ERROR_IS_LOCKED) return CredentialBackendError::Locked;
    // The default collection does not exist: there is no store to put the entry in.
    if (error->code == SECRET_ERROR_NO_SUCH_OBJECT) return CredentialBackendError::Unavailable;
    return CredentialBackendError::Failed;
  }
  if (g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_ACCESS_DENIED) ||
      g_error_matches(error, G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED)) {
    return CredentialBackendError::Locked;
  }
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) return CredentialBackendError::Failed;
  // No session bus, no Secret Service on it, or a provider that lacks the call.
  if (error->domain == G_DBUS_ERROR || error->domain == G_IO_ERROR) return CredentialBackendError::Unavailable;
  return CredentialBackendError::Failed;
}

BackendResult<std::optional<std::string>> SecretServiceBackend::read(const std::string& account) {
  g_autoptr(GError) error = nullptr;
  auto flags = static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK);
  std::unique_ptr<GList, ItemListDeleter> items(secret_password_search_sync(
      credential_schema(), flags, nullptr, &error, "service", kServiceName, "account", account.c_str(), nullptr));
  if (error) return Err{backend_error_from(error)};
  if (!items) return std::optional<std::string>{};
  // Two entries for one account: no way to tell which one is meant.
  if (items->next) return Err{CredentialBackendError::Failed};

  g_autoptr(SecretValue) secret =
      secret_retrievable_retrieve_secret_sync(SECRET_RETRIEVABLE(items->data), nullptr, &error);
  if (error) return Err{backend_error_from(error)};
  // The search asked to unlock; an entry still without its secret stayed locked.
  if (!secret) return Err{CredentialBackendError::Locked};
  gsize length = 0;
  const gchar* bytes = secret_value_get(secret, &length);
  if (!g_utf8_validate(bytes, static_cast<gssize>(length), nullptr)) return Err{CredentialBackendError::Failed};
  return std::optional<std::string>{std::string(bytes, length)};
}

BackendResult<std::monostate> SecretServiceBackend::write(const std::string& account, const std::string& value) {
  g_autoptr(GError) error = nullptr;
  g_autoptr(SecretValue) secret = secret_value_new(value.data(), static_cast<gssize>(value.size()), "text/plain");
  g_autofree gchar* label = g_strdup_printf("Brivel Design credential %s", account.c_str());
  secret_password_store_binary_sync(credential_schema(), SECRET_COLLECTION_DEFAULT, label, secret, nullptr, &error,
                                    "service", kServiceName, "account", account.c_str(), nullptr);
  if (error) return Err{backend_error_from(error)};
  return std::monostate{};
}

BackendResult<std::monostate> SecretServiceBackend::remove(const std::string& account) {
  g_autoptr(GError) error = nullptr;
  // FALSE without an error means there was nothing to remove, which is success.
  secret_password_clear_sync(credential_schema(), nullptr, &error, "service", kServiceName, "account",
                             account.c_str(), nullptr);
  if (error) return Err{backend_error_from(error)};
  return std::monostate{};
}

}  // namespace brivel::credentials
