// Who may call commands: only the page of window `main`, on the app origin, in its top frame, with
// this launch's token. A sandboxed frame (origin "null"), a page of another origin or a page the
// view was navigated to cannot, even if it learns the bridge address.
#pragma once

#include <optional>
#include <string_view>

namespace brivel {

struct BridgeRequest {
  std::string_view method;
  std::optional<std::string_view> origin;  // the Origin header, absent on same-origin requests
  std::optional<std::string_view> token;   // the bridge token header
  bool from_main_view = false;             // sent by the web view of window `main`
  std::string_view page_uri;               // the address that web view shows
};

bool bridge_request_allowed(const BridgeRequest& request, std::string_view launch_token);

}  // namespace brivel
