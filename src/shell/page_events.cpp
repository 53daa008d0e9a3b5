#include "shell/page_events.hpp"

#include <string>

#include "shell/bridge_script.hpp"

namespace brivel {

void emit_to_page(WebKitWebView* view, std::string_view event, const nlohmann::json& payload) {
  const std::string body = "window." + std::string(kEventDispatchFunction) + "?.(event, payload)";
  const std::string name(event);
  const std::string json = payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  GVariantBuilder arguments;
  g_variant_builder_init(&arguments, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&arguments, "{sv}", "event", g_variant_new_string(name.c_str()));
  g_variant_builder_add(&arguments, "{sv}", "payload", g_variant_new_string(json.c_str()));
  // Fire and forget: a page that is not listening (or not the app) simply misses the event.
  webkit_web_view_call_async_javascript_function(view, body.c_str(), -1, g_variant_builder_end(&arguments), nullptr,
                                                 nullptr, nullptr, nullptr, nullptr);
}

}  // namespace brivel
