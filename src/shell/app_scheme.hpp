// The `app` URI scheme: serves the embedded web application from app://localhost and routes the
// command bridge's requests. Registered secure and CORS-enabled, so the page is a secure context.
#pragma once

#include <webkit2/webkit2.h>

#include <string_view>

namespace brivel {

class AssetTable;
class CommandBridge;

class AppScheme {
 public:
  AppScheme(const AssetTable& assets, CommandBridge& bridge) : assets_(assets), bridge_(bridge) {}

  void install(WebKitWebContext* context);

 private:
  static void on_request(WebKitURISchemeRequest* request, gpointer self);
  void serve_asset(WebKitURISchemeRequest* request, std::string_view path);

  const AssetTable& assets_;
  CommandBridge& bridge_;
};

}  // namespace brivel
