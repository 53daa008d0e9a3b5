/*
 * Checks the menu tree built from the embedded schema and a list of recent paths, before any
 * widget is involved. The tests of the installed menu parse the schema, lay it out and look nodes
 * up by id, so a fault in the parser or the lookup fails here too. The last test builds its tree
 * by hand to pin the walk order and the choice between repeated ids.
 */
#include "menu/menu_layout.hpp"

#include <gtest/gtest.h>

namespace brivel::menu {
namespace {

std::vector<MenuNode> installed(const std::vector<std::string>& recent) {
  auto groups = parse_menu_schema(kMenuSchema);
  EXPECT_TRUE(groups);
  return layout_menu(groups.value(), recent);
}

// The result refers into menus, so that vector must outlive it. An unknown id records a failure
// and yields a shared default node, which lets the test go on without dereferencing an empty
// result.
const MenuNode& node(const std::vector<MenuNode>& menus, const char* id) {
  auto found = find_menu_node(menus, id);
  EXPECT_TRUE(found) << id;
  static const MenuNode none;
  return found ? *found->node : none;
}

TEST(MenuLayout, OpenRecentIsDisabledAndEmptyWithoutRecentFiles) {
  auto menus = installed({});
  const MenuNode& recent = node(menus, "open-recent");
  EXPECT_EQ(recent.kind, MenuNodeKind::Submenu);
  EXPECT_FALSE(recent.enabled);
  EXPECT_TRUE(recent.children.empty());
}

TEST(MenuLayout, RecentFilesGetPositionIdsASeparatorAndClearMenu) {
  std::vector<std::string> paths = {"/home/u/a.fig", "/b.fig"};
  // Nine more paths make eleven, so the submenu has 11 files + separator + Clear Menu = 13
  // children, and the last file id has a two-digit position.
  for (int i = 2; i < 11; ++i) paths.push_back("/tmp/f" + std::to_string(i) + ".fig");
  auto menus = installed(paths);
  const MenuNode& recent = node(menus, "open-recent");
  EXPECT_TRUE(recent.enabled);
  ASSERT_EQ(recent.children.size(), 13u);
  EXPECT_EQ(recent.children[0].id, "open-recent:0");
  EXPECT_EQ(recent.children[0].label, "a.fig \u2014 u");
  EXPECT_EQ(recent.children[1].id, "open-recent:1");
  EXPECT_EQ(recent.children[1].label, "b.fig");
  EXPECT_EQ(recent.children[10].id, "open-recent:10");
  EXPECT_EQ(recent.children[11].kind, MenuNodeKind::Separator);
  EXPECT_EQ(recent.children[12].id, "clear-recent-files");
  EXPECT_EQ(recent.children[12].label, "Clear Menu");
}

TEST(MenuLayout, RecentFileLabels) {
  // A file name that is not valid UTF-8 gives the whole path with the bad byte replaced, while a
  // bad folder name is just left out. A "." is skipped to reach the real parent, and ".." gives no
  // parent name.
  const std::pair<std::string, std::string> cases[] = {
      {"/home/u/a.fig", "a.fig \u2014 u"},
      {"/b.fig", "b.fig"},
      {"a.fig", "a.fig"},
      {"docs/a.fig", "a.fig \u2014 docs"},
      {"/home/u/./a.fig", "a.fig \u2014 u"},
      {"../a.fig", "a.fig"},
      {"/home/u/bad\xFF.fig", "/home/u/bad\uFFFD.fig"},
      {"/home/\xFE/a.fig", "a.fig"},
  };
  for (const auto& [path, label] : cases) EXPECT_EQ(recent_file_label(path), label) << path;
}

TEST(MenuLayout, BuildRulesForSubmenusChecksAndClipboardItems) {
  auto menus = installed({});
  EXPECT_FALSE(find_menu_node(menus, "export-selection")) << "nested submenus have no id";
  EXPECT_FALSE(find_menu_node(menus, "theme"));
  EXPECT_EQ(node(menus, "export-png").kind, MenuNodeKind::Item);
  EXPECT_EQ(node(menus, "snap-geometry").kind, MenuNodeKind::Check);
  // The schema does give these three an accelerator, such as CmdOrCtrl+C for copy; the layout has
  // to drop it.
  for (const char* clipboard : {"copy", "cut", "paste"}) EXPECT_FALSE(node(menus, clipboard).accelerator) << clipboard;
  EXPECT_EQ(node(menus, "paste-to-replace").accelerator, "CmdOrCtrl+Shift+R");
  EXPECT_EQ(node(menus, "selection.delete").accelerator, "Backspace");
}

TEST(MenuLayout, CheckItemLookupErrors) {
  // One recent path is needed for open-recent:0 to exist and fail for its kind, not its absence.
  // "Autosave" is a label whose id is autosave, so it must not match.
  auto menus = installed({"/home/u/a.fig"});
  const std::pair<const char*, const char*> cases[] = {
      {"open-recent", "Menu item is not checkable: open-recent"},
      {"zoom-in", "Menu item is not checkable: zoom-in"},
      {"open-recent:0", "Menu item is not checkable: open-recent:0"},
      {"export-selection", "Menu item not found: export-selection"},
      {"theme", "Menu item not found: theme"},
      {"Autosave", "Menu item not found: Autosave"},
  };
  for (const auto& [id, message] : cases) {
    auto found = find_check_item(menus, id);
    ASSERT_FALSE(found) << id;
    EXPECT_EQ(found.error(), message);
  }
  int checks = 0;
  for (const char* id : {"autosave", "view-rulers", "view-multiplayer-cursors", "theme-light", "theme-dark",
                         "theme-auto", "snap-geometry", "snap-objects", "snap-pixel-grid"}) {
    checks += find_check_item(menus, id).ok();
  }
  EXPECT_EQ(checks, 9);
}

TEST(MenuLayout, LookupIndexIsThePreOrderPosition) {
  // Positions run G 0, a 1, S 2, first b 3, later b 4. NativeMenuBar uses this number to pick a
  // widget, so another walk order would reach the wrong item.
  std::vector<MenuNode> menus = {{MenuNodeKind::Submenu, std::nullopt, "G", std::nullopt, true,
                                  {{MenuNodeKind::Item, "a", "A", std::nullopt, true, {}},
                                   {MenuNodeKind::Submenu, std::nullopt, "S", std::nullopt, true,
                                    {{MenuNodeKind::Check, "b", "B", std::nullopt, true, {}}}},
                                   {MenuNodeKind::Check, "b", "later duplicate", std::nullopt, true, {}}}}};
  auto found = find_check_item(menus, "b");
  ASSERT_TRUE(found);
  EXPECT_EQ(found.value().index, 3u);
  EXPECT_EQ(found.value().node->label, "B");
}

}  // namespace
}  // namespace brivel::menu
