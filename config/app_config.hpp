// The application's build-time configuration: identity, the one window, packaging icons and the
// plugin section. Everything here is constant; the values sit in app_config.cpp.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/semantic_version.hpp"

namespace brivel {

struct WindowConfig {
  std::string label;
  std::string url;  // an application path of the asset table
  std::string title;
  double width = 0;
  double height = 0;
  bool create_at_start = true;
  bool focused = true;
  bool centred = false;
  bool full_screen = false;
  bool native_file_drop = false;
};

struct AppConfig {
  std::string product_name;
  SemanticVersion version;
  std::string identifier;
  std::vector<WindowConfig> windows;
  // Plugin name → settings. Start-up and the update probe only ask whether "updater" is a key.
  std::map<std::string, nlohmann::json> plugins;
  std::string frontend_dist;
  std::string dev_url;
  std::vector<std::string> packaging_icons;

  bool has_plugin(const std::string& name) const { return plugins.contains(name); }
  const WindowConfig* window(const std::string& label) const;
};

struct PackageInfo {
  std::string name;
  SemanticVersion version;
  std::string description;
  std::string authors;
  std::string internal_name;
};

// Builds the shipped configuration; throws when a constant fails to parse.
AppConfig make_app_config();
PackageInfo make_package_info();

inline constexpr const char* kAppIdentifier = "app.brivel.design";
inline constexpr const char* kAppOrigin = "app://localhost";
inline constexpr const char* kMainWindow = "main";

}  // namespace brivel
