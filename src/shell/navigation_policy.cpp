#include "shell/navigation_policy.hpp"

#include <string>

#include <iostream>

#include "config/app_config.hpp"
#include "config/permission_policy.hpp"
#include "plugins/opener_plugin.hpp"

namespace brivel {

bool navigation_allowed(std::string_view uri) {
  const std::string app = std::string(kAppOrigin) + "/";
  const std::string app_blob = "blob:" + app;
  return uri.starts_with(app) || uri == kAppOrigin || uri.starts_with(app_blob) || uri == "about:blank" ||
         uri == "about:srcdoc";
}

bool hand_link_to_opener(std::string_view uri) {
  const auto policy = make_permission_policy();
  const auto scope = policy.global_scopes.find("opener");
  if (scope == policy.global_scopes.end()) return false;
  const auto url = url_in_scope(scope->second, uri);
  if (!url) return false;
  if (auto opened = open_with_default_handler(url.value()); !opened) {
    std::cerr << "brivel-design: " << opened.error() << std::endl;
    return false;
  }
  return true;
}

}  // namespace brivel
