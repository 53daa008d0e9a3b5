/*
 * Orders font families for listing and converts them to JSON.
 */
#include "font_family.hpp"

#include <algorithm>

namespace brivel::fonts {

void sort_by_family(std::vector<FontFamily>& families) {
  // std::string compares as unsigned bytes via char_traits<char>::compare (memcmp semantics).
  std::stable_sort(families.begin(), families.end(),
                   [](const FontFamily& a, const FontFamily& b) { return a.family < b.family; });
}

nlohmann::json to_json(const FontFamily& family) {
  // Each inner pair starts with a string, so nlohmann::json builds an object here and not an array
  // of arrays.
  return {{"family", family.family}, {"styles", family.styles}};
}

nlohmann::json to_json(const std::vector<FontFamily>& families) {
  // Starting from an explicit array makes an empty list serialise as [] and not null.
  auto json = nlohmann::json::array();
  for (const auto& family : families) json.push_back(to_json(family));
  return json;
}

}  // namespace brivel::fonts
