#include "shell/navigation_policy.hpp"

#include <string>

#include "config/app_config.hpp"

namespace brivel {

bool navigation_allowed(std::string_view uri) {
  const std::string app = std::string(kAppOrigin) + "/";
  const std::string app_blob = "blob:" + app;
  return uri.starts_with(app) || uri == kAppOrigin || uri.starts_with(app_blob) || uri == "about:blank" ||
         uri == "about:srcdoc";
}

}  // namespace brivel
