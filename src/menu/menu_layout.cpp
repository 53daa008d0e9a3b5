/*
 * Turns the parsed menu schema and the recent paths into a tree of nodes, and finds nodes in such
 * a tree by id. Layout works recursively, choosing a node kind for each entry and filling in the
 * recent files wherever "open-recent" appears. Lookups hand out pointers into the tree they were
 * given, so that tree must stay alive and unchanged while a result is in use.
 */
#include "menu/menu_layout.hpp"

#include "core/text_encoding.hpp"

namespace brivel::menu {
namespace {

// Path components as the file system sees them: empty and "." components do not count.
std::vector<std::string_view> components(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // `start` may equal the size, for an empty path or after a final slash; that round sees an empty
  // part, and the next start lies past the end. "/home/u/a.fig" gives "home", "u" and "a.fig".
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (!part.empty() && part != ".") parts.push_back(part);
    start = end + 1;
  }
  return parts;
}

// utf8_lossy replaces invalid bytes, so a difference from the input shows that there were some.
bool is_utf8(std::string_view text) { return utf8_lossy(text) == text; }

// The last component, when it names something (not "..") and is valid UTF-8.
std::optional<std::string> usable_name(const std::vector<std::string_view>& parts) {
  if (parts.empty() || parts.back() == ".." || !is_utf8(parts.back())) return std::nullopt;
  return std::string(parts.back());
}

MenuNode separator() { return MenuNode{MenuNodeKind::Separator, std::nullopt, "", std::nullopt, true, {}}; }

MenuNode recent_files_submenu(const std::string& label, const std::vector<std::string>& recent_paths) {
  // With no recent paths the submenu is still there, but it has no children and its flag is false.
  MenuNode submenu{MenuNodeKind::Submenu, "open-recent", label, std::nullopt, !recent_paths.empty(), {}};
  for (std::size_t i = 0; i < recent_paths.size(); ++i) {
    // The id carries the position in the list, "open-recent:0" for the first path, so files with
    // the same label stay distinct. It has meaning only together with the list the menu was built
    // from.
    submenu.children.push_back({MenuNodeKind::Item, "open-recent:" + std::to_string(i),
                                recent_file_label(recent_paths[i]), std::nullopt, true, {}});
  }
  if (!recent_paths.empty()) {
    submenu.children.push_back(separator());
    submenu.children.push_back({MenuNodeKind::Item, "clear-recent-files", "Clear Menu", std::nullopt, true, {}});
  }
  return submenu;
}

std::vector<MenuNode> layout_entries(const std::vector<MenuEntry>& entries,
                                     const std::vector<std::string>& recent_paths) {
  std::vector<MenuNode> nodes;
  for (const MenuEntry& entry : entries) {
    std::string label = entry.label.value_or("");
    // The order of these tests matters. "open-recent" is taken before the test for children, so
    // children listed in the schema for it are ignored, and an entry with children becomes a
    // submenu even if it is marked as a checkbox.
    if (entry.type == "separator") {
      nodes.push_back(separator());
    } else if (entry.id == "open-recent") {
      nodes.push_back(recent_files_submenu(label, recent_paths));
    } else if (!entry.sub.empty()) {
      // Nested submenus carry neither an id nor an accelerator, whatever the schema says.
      nodes.push_back({MenuNodeKind::Submenu, std::nullopt, label, std::nullopt, true,
                       layout_entries(entry.sub, recent_paths)});
    } else if (entry.checkbox) {
      nodes.push_back({MenuNodeKind::Check, entry.id, label, entry.accelerator, true, {}});
    } else {
      // The clipboard keys stay with whatever has the focus: a text field of the page must copy
      // and paste its own text.
      bool clipboard = entry.id == "cut" || entry.id == "copy" || entry.id == "paste";
      nodes.push_back({MenuNodeKind::Item, entry.id, label, clipboard ? std::nullopt : entry.accelerator, true, {}});
    }
  }
  return nodes;
}

// Walks the tree depth first, a parent before its children, and stops at the first match. The
// index is shared by all levels and counts every visited node, separators included: for a menu A
// with items B and C followed by a menu D, the indices are 0, 1, 2 and 3.
bool find_in(const std::vector<MenuNode>& nodes, std::string_view id, std::size_t& index,
             std::optional<FoundNode>& found) {
  for (const MenuNode& node : nodes) {
    std::size_t here = index++;
    // A node without an id never equals the text, not even an empty one, but it has already been
    // counted.
    if (node.id == id) {
      found = FoundNode{&node, here};
      return true;
    }
    if (find_in(node.children, id, index, found)) return true;
  }
  return false;
}

}  // namespace

std::vector<MenuNode> layout_menu(const std::vector<MenuGroup>& groups, const std::vector<std::string>& recent_paths) {
  std::vector<MenuNode> menus;
  for (const MenuGroup& group : groups) {
    // Top-level menus have no id, so they cannot be found by one, yet they take up an index.
    menus.push_back({MenuNodeKind::Submenu, std::nullopt, group.label, std::nullopt, true,
                     layout_entries(group.items, recent_paths)});
  }
  return menus;
}

// "/home/u/a.fig" becomes the file name, a dash and "u". "/a.fig" has no parent to show and gives
// "a.fig" alone, as does "../a.fig". When the last component is unusable, as in "/" or "a/..", the
// label is the whole path with invalid bytes replaced.
std::string recent_file_label(std::string_view path) {
  std::vector<std::string_view> parts = components(path);
  std::optional<std::string> name = usable_name(parts);
  if (!name) return utf8_lossy(path);
  // Removing the file name makes the parent directory the last component, so the same test serves
  // both.
  parts.pop_back();
  std::optional<std::string> parent = usable_name(parts);
  return parent ? *name + " \u2014 " + *parent : *name;
}

// The node pointer in the result refers to an element of `menus`; do not pass a temporary.
std::optional<FoundNode> find_menu_node(const std::vector<MenuNode>& menus, std::string_view id) {
  std::size_t index = 0;
  std::optional<FoundNode> found;
  find_in(menus, id, index, found);
  return found;
}

// Separate messages tell an unknown id from an item that exists but is of another kind.
Result<FoundNode, std::string> find_check_item(const std::vector<MenuNode>& menus, std::string_view id) {
  std::optional<FoundNode> found = find_menu_node(menus, id);
  if (!found) return Err{"Menu item not found: " + std::string(id)};
  if (found->node->kind != MenuNodeKind::Check) return Err{"Menu item is not checkable: " + std::string(id)};
  return *found;
}

}  // namespace brivel::menu
