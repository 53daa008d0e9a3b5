// The native end of the command bridge: takes a bridge request of the app scheme, checks who sent
// it, runs the command and answers JSON (200), raw bytes (200, application/octet-stream) or the
// command's error value as JSON (400). Refused callers get 403 and nothing runs.
#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <string_view>

namespace brivel {

class AppHandle;
class CommandRegistry;

class CommandBridge {
 public:
  CommandBridge(const CommandRegistry& registry, AppHandle& app, std::string token);

  const std::string& token() const { return token_; }
  void set_main_view(WebKitWebView* view) { main_view_ = view; }
  // `encoded_command` is the rest of the request path after the bridge prefix, still percent-encoded.
  void handle(WebKitURISchemeRequest* request, std::string_view encoded_command);

 private:
  bool allowed(WebKitURISchemeRequest* request) const;

  const CommandRegistry& registry_;
  AppHandle& app_;
  std::string token_;
  WebKitWebView* main_view_ = nullptr;
};

}  // namespace brivel
