#include "shell/app_scheme.hpp"

#include <string>
#include <string_view>

#include "shell/asset_resolver.hpp"
#include "shell/asset_table.hpp"
#include "shell/bridge_script.hpp"
#include "shell/command_bridge.hpp"
#include "shell/content_type.hpp"
#include "shell/scheme_response.hpp"

namespace brivel {

namespace {

constexpr const char* kScheme = "app";
constexpr const char* kHost = "localhost";

std::vector<std::uint8_t> text_body(std::string_view text) {
  return {text.begin(), text.end()};
}

}  // namespace

// WebKit keeps the bare `this` pointer and no destroy callback is given, so this object must
// outlive the context's use of the scheme.
void AppScheme::install(WebKitWebContext* context) {
  webkit_web_context_register_uri_scheme(context, kScheme, on_request, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
}

void AppScheme::on_request(WebKitURISchemeRequest* request, gpointer self) {
  auto* scheme = static_cast<AppScheme*>(self);
  // The path stays percent-encoded here; each consumer decodes it once.
  g_autoptr(GUri) uri = g_uri_parse(webkit_uri_scheme_request_get_uri(request),
                                    static_cast<GUriFlags>(G_URI_FLAGS_ENCODED | G_URI_FLAGS_PARSE_RELAXED), nullptr);
  // `g_strcmp0` accepts a null host, which an address without an authority part, such as "app:x",
  // would have.
  if (!uri || g_strcmp0(g_uri_get_host(uri), kHost) != 0) {
    finish_scheme_request(request, 404, "text/plain; charset=utf-8", text_body("unknown host"));
    return;
  }
  // This view points into `uri`, which is freed when the function returns; whoever needs the path
  // longer must copy it.
  const std::string_view path = g_uri_get_path(uri);
  if (path.starts_with(kBridgePathPrefix)) {
    scheme->bridge_.handle(request, path.substr(kBridgePathPrefix.size()));
    return;
  }
  scheme->serve_asset(request, path);
}

void AppScheme::serve_asset(WebKitURISchemeRequest* request, std::string_view path) {
  const auto key = resolve_asset(path, [this](std::string_view candidate) { return assets_.contains(candidate); });
  if (!key) {
    finish_scheme_request(request, 404, "text/plain; charset=utf-8", text_body(key.error()));
    return;
  }
  // The resolver has just confirmed the key, so a failure here means that the stored record does
  // not decompress, hence 500 and not 404.
  auto bytes = assets_.read(key.value());
  if (!bytes) {
    finish_scheme_request(request, 500, "text/plain; charset=utf-8", text_body(bytes.error()));
    return;
  }
  // The type follows the resolved key, not the requested path: "/demo" that falls back to
  // "/index.html" is typed as "/index.html".
  finish_scheme_request(request, 200, content_type_for(key.value()), std::move(bytes).value());
}

}  // namespace brivel
