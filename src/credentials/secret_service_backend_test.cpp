/*
 * Tests the Secret Service backend without needing a running service. One test feeds hand-made
 * GLib errors to the mapping function, and the other points the session bus at a socket that does
 * not exist and checks what the backend reports.
 */
#include "credentials/secret_service_backend.hpp"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include <glib/gstdio.h>

#include <cstdlib>

namespace brivel::credentials {
namespace {

TEST(SecretServiceErrors, MapToBackendKinds) {
  struct Case {
    GQuark domain;
    int code;
    CredentialBackendError kind;
  };
  // The same domain appears with different kinds, so the code matters as well as the domain. The
  // G_FILE_ERROR row covers a domain the mapping does not handle specially, which ends as Failed.
  const Case cases[] = {
      {SECRET_ERROR, SECRET_ERROR_IS_LOCKED, CredentialBackendError::Locked},
      {G_DBUS_ERROR, G_DBUS_ERROR_ACCESS_DENIED, CredentialBackendError::Locked},
      {G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED, CredentialBackendError::Locked},
      {SECRET_ERROR, SECRET_ERROR_NO_SUCH_OBJECT, CredentialBackendError::Unavailable},
      {G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN, CredentialBackendError::Unavailable},
      {G_DBUS_ERROR, G_DBUS_ERROR_NOT_SUPPORTED, CredentialBackendError::Unavailable},
      {G_IO_ERROR, G_IO_ERROR_NOT_FOUND, CredentialBackendError::Unavailable},
      {G_IO_ERROR, G_IO_ERROR_CANCELLED, CredentialBackendError::Failed},
      {SECRET_ERROR, SECRET_ERROR_PROTOCOL, CredentialBackendError::Failed},
      {G_FILE_ERROR, G_FILE_ERROR_FAILED, CredentialBackendError::Failed},
  };
  for (const auto& c : cases) {
    g_autoptr(GError) error = g_error_new_literal(c.domain, c.code, "x");
    EXPECT_EQ(backend_error_from(error), c.kind) << g_quark_to_string(c.domain) << " " << c.code;
  }
}

TEST(SecretServiceBackend, WithoutASessionBusEveryCallIsUnavailable) {
  g_autofree gchar* dir = g_dir_make_tmp("brivel-nobus-XXXXXX", nullptr);
  g_autofree gchar* address = g_strdup_printf("unix:path=%s/absent", dir);
  // Must come before the backend calls, because GIO takes the session bus address from this
  // variable when it connects. The final 1 overwrites an address that is already set.
  setenv("DBUS_SESSION_BUS_ADDRESS", address, 1);

  SecretServiceBackend backend;
  auto read = backend.read("v1:system:default:availability");
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error(), CredentialBackendError::Unavailable);
  auto write = backend.write("v1:a:b:c", "value");
  ASSERT_FALSE(write);
  EXPECT_EQ(write.error(), CredentialBackendError::Unavailable);
  // g_rmdir removes only an empty directory, which this one is because nothing creates the socket
  // in it.
  g_rmdir(dir);
}

}  // namespace
}  // namespace brivel::credentials
