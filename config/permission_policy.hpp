// The build-time permission policy of plugin commands ("plugin:<plugin>|<command>"), resolved to
// data: the allowed command keys with their grants, the command scopes and the per-plugin global
// scopes. The command bridge asks `PolicyChecker` before a plugin command runs; the plugin applies
// the scope values it gets back (paths, programs, URLs). The program's own commands are not in it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/result.hpp"

namespace brivel {

struct PolicyGrant {
  std::string window_pattern;
  std::optional<int> scope;  // a key of `command_scopes`
};

// Scope values are records: {"path"} for the file system, {"name", "cmd", "args"} for the shell,
// {"url"} for the opener.
struct PolicyScope {
  std::vector<nlohmann::json> allow;
  std::vector<nlohmann::json> deny;
};

struct PermissionPolicy {
  std::string window_pattern;
  std::map<std::string, std::vector<PolicyGrant>, std::less<>> allowed_commands;
  std::map<int, PolicyScope> command_scopes;
  std::map<std::string, PolicyScope, std::less<>> global_scopes;
};

PermissionPolicy make_permission_policy();

inline constexpr std::string_view kPluginCommandPrefix = "plugin:";

inline bool is_plugin_command(std::string_view name) {
  return name.starts_with(kPluginCommandPrefix);
}

// "*" matches any run of characters, everything else itself.
bool wildcard_match(std::string_view pattern, std::string_view text);

class PolicyChecker {
 public:
  explicit PolicyChecker(const PermissionPolicy& policy) : policy_(policy) {}

  // The scopes a plugin command runs with when the window may call it: the command scopes of every
  // matching grant plus the plugin's global scope. Refused: "Command <key> not allowed by ACL".
  Result<PolicyScope, std::string> check(std::string_view key, std::string_view window) const;

 private:
  const PermissionPolicy& policy_;
};

}  // namespace brivel
