// What the application menu holds, worked out from the schema and the recent files before any
// widget exists: the build rules, the Open Recent submenu and the lookup by id.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "menu/menu_schema.hpp"

namespace brivel::menu {

enum class MenuNodeKind { Item, Check, Submenu, Separator };

struct MenuNode {
  MenuNodeKind kind = MenuNodeKind::Item;
  std::optional<std::string> id;
  std::string label;
  std::optional<std::string> accelerator;
  bool enabled = true;
  std::vector<MenuNode> children;
};

// One top-level submenu per group, in schema order.
std::vector<MenuNode> layout_menu(const std::vector<MenuGroup>& groups, const std::vector<std::string>& recent_paths);

// "a.fig — u" for /home/u/a.fig, the name alone when there is no parent name.
std::string recent_file_label(std::string_view path);

struct FoundNode {
  const MenuNode* node;
  std::size_t index;  // position in a depth-first, pre-order walk of every node
};

// The first node in menu order with that id.
std::optional<FoundNode> find_menu_node(const std::vector<MenuNode>& menus, std::string_view id);

// The check item with that id, or the error text the page receives.
Result<FoundNode, std::string> find_check_item(const std::vector<MenuNode>& menus, std::string_view id);

}  // namespace brivel::menu
