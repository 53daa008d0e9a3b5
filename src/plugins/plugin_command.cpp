/*
 * Checks the key with a temporary checker over the app's policy, always for `kMainWindow`.
 */
#include "plugins/plugin_command.hpp"

#include "config/app_config.hpp"
#include "core/app_handle.hpp"

namespace brivel {

Result<PolicyScope, std::string> plugin_scopes(AppHandle& app, std::string_view key) {
  return PolicyChecker(app.permission_policy()).check(key, kMainWindow);
}

}  // namespace brivel
