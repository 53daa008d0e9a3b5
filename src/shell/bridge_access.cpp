#include "shell/bridge_access.hpp"

#include <string>

#include "config/app_config.hpp"

namespace brivel {

namespace {

// Compares without an early exit, so the time taken says nothing about the token.
bool same_token(std::string_view given, std::string_view expected) {
  if (given.size() != expected.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < given.size(); ++i)
    difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
  return difference == 0;
}

}  // namespace

bool bridge_request_allowed(const BridgeRequest& request, std::string_view launch_token) {
  const std::string app_page = std::string(kAppOrigin) + "/";
  // WebKit sends no Origin on a same-origin request and one on every cross-origin request
  // ("null" from a sandboxed frame).
  const bool same_origin = !request.origin || *request.origin == kAppOrigin;
  return request.method == "POST" && request.from_main_view && same_origin && request.token &&
         !launch_token.empty() && same_token(*request.token, launch_token) && request.page_uri.starts_with(app_page);
}

}  // namespace brivel
