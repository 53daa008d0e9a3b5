#include "core/bounded_json.hpp"

namespace brivel {

std::optional<nlohmann::json> parse_bounded_json(std::string_view text, int max_depth) {
  bool too_deep = false;
  // Depth counts from 0 at the outermost value. The parser keeps its nesting on the heap; what lies
  // deeper than the limit is dropped as it is read.
  auto limit = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth >= max_depth) too_deep = true;
    return !too_deep;
  };
  auto value = nlohmann::json::parse(text, limit, false);
  if (too_deep || value.is_discarded()) return std::nullopt;
  return value;
}

}  // namespace brivel
