#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace brivel {

// Deeper than any command's arguments; shallow enough that the recursive walks over a value later
// (serialising it back to the page, copying it) stay well within the stack.
inline constexpr int kMaxJsonDepth = 128;

// JSON from outside the host (the page, the test socket); nullopt when it does not parse or nests
// deeper than `max_depth`.
std::optional<nlohmann::json> parse_bounded_json(std::string_view text, int max_depth = kMaxJsonDepth);

}  // namespace brivel
