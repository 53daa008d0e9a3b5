/*
 * Builds the configuration and package records from constants, checking the two that have a
 * syntax: the version and the development address. Both records take the version from one helper,
 * so they agree. A constant that does not parse ends in std::runtime_error, not in a half-filled
 * record.
 */
#include "config/app_config.hpp"

#include <glib.h>

#include <stdexcept>

namespace brivel {

namespace {

SemanticVersion product_version() {
  auto version = parse_semantic_version(BRIVEL_VERSION);
  if (!version) throw std::runtime_error("the product version " BRIVEL_VERSION " is not a semantic version");
  return *version;
}

std::string checked_url(const char* url) {
  g_autoptr(GError) error = nullptr;
  // The parse is a syntax check: the GUri is freed on return and the text goes back as given.
  g_autoptr(GUri) parsed = g_uri_parse(url, G_URI_FLAGS_NONE, &error);
  if (!parsed) throw std::runtime_error(std::string("the development server address is not a URL: ") + url);
  return url;
}

}  // namespace

const WindowConfig* AppConfig::window(const std::string& label) const {
  // The first of two equal labels wins, and the pointer goes stale once `windows` changes or the
  // configuration is gone.
  for (const auto& entry : windows)
    if (entry.label == label) return &entry;
  return nullptr;
}

AppConfig make_app_config() {
  WindowConfig main_window;
  main_window.label = kMainWindow;
  main_window.url = "index.html";
  main_window.title = "Brivel Design";
  main_window.width = 1280;
  main_window.height = 800;

  AppConfig config;
  config.product_name = "Brivel Design";
  config.version = product_version();
  config.identifier = kAppIdentifier;
  config.windows = {main_window};
  config.frontend_dist = "../dist";
  config.dev_url = checked_url("http://127.0.0.1:5173");
  config.packaging_icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns",
                            "icons/icon.ico"};
  return config;
}

PackageInfo make_package_info() {
  return {"Brivel Design", product_version(), "Brivel Design desktop app", "Brivel", "brivel_design"};
}

}  // namespace brivel
