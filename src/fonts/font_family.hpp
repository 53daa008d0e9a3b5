// One installed family as the web application sees it, and its JSON form.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace brivel::fonts {

struct FontFamily {
  std::string family;
  std::vector<std::string> styles;  // one per loadable face, in discovery order; duplicates stay

  bool operator==(const FontFamily&) const = default;
};

// Stable sort by family name compared as UTF-8 bytes: no case folding, no locale.
void sort_by_family(std::vector<FontFamily>& families);

// {"family": ..., "styles": [...]}; the keys sort into that order.
nlohmann::json to_json(const FontFamily& family);
nlohmann::json to_json(const std::vector<FontFamily>& families);

}  // namespace brivel::fonts
