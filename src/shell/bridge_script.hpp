// The page side of the command bridge: a user script that defines `window.__BRIVEL_HOST__`
// ({invoke, listen}, frozen) before any page script runs, in the top frame of the app origin only.
#pragma once

#include <string>
#include <string_view>

namespace brivel {

inline constexpr std::string_view kBridgePathPrefix = "/__bridge__/";
inline constexpr std::string_view kBridgeTokenHeader = "X-Brivel-Bridge-Token";
// The page function native events are delivered to (see page_events.cpp).
inline constexpr std::string_view kEventDispatchFunction = "__BRIVEL_HOST_EVENTS__";

// A fresh random token for this launch: 32 hexadecimal digits.
std::string new_bridge_token();

std::string bridge_script(std::string_view token);

}  // namespace brivel
