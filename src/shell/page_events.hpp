// Native → page events: calls the bridge's dispatch function in the top frame with the event name
// and its JSON payload passed as arguments (never spliced into script text).
#pragma once

#include <webkit2/webkit2.h>

#include <string_view>

#include <nlohmann/json.hpp>

namespace brivel {

void emit_to_page(WebKitWebView* view, std::string_view event, const nlohmann::json& payload);

}  // namespace brivel
