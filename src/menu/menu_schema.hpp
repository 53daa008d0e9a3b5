// The application menu as data: the embedded schema text and its parser.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"

namespace brivel::menu {

extern const std::string_view kMenuSchema;

struct MenuEntry {
  std::optional<std::string> id;
  std::optional<std::string> type;  // only "separator" means anything
  std::optional<std::string> label;
  std::optional<std::string> accelerator;
  bool checkbox = false;
  std::vector<MenuEntry> sub;
};

struct MenuGroup {
  std::string label;
  std::vector<MenuEntry> items;
};

// Records are objects (unknown keys ignored, a repeated key refused, null read as absent) or arrays
// of their field values in declaration order.
Result<std::vector<MenuGroup>, std::string> parse_menu_schema(std::string_view text);

}  // namespace brivel::menu
