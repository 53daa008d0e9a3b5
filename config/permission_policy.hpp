// Seam for the build-time permission policy of plugin commands. The host has no plugin commands
// yet, so the policy holds only the window it applies to; the allow-lists and scopes arrive with
// the plugins, and the command bridge will consult `PermissionPolicy` before running one.
#pragma once

#include <string>

namespace brivel {

struct PermissionPolicy {
  std::string window_pattern;
};

PermissionPolicy make_permission_policy();

}  // namespace brivel
