// The generated application context: everything the host starts from, built once at start-up.
#pragma once

#include "config/app_config.hpp"
#include "config/permission_policy.hpp"
#include "config/window_icon.hpp"
#include "shell/asset_table.hpp"

namespace brivel {

struct AppContext {
  AppConfig config;
  PackageInfo package;
  WindowIcon icon;
  PermissionPolicy policy;
  const AssetTable& assets;
};

// Throws when a constant fails to parse or the embedded data is damaged.
AppContext build_app_context(const AssetTable& assets);

}  // namespace brivel
