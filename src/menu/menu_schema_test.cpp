/*
 * Checks the schema parser against the embedded menu, a small text that mixes the accepted record
 * forms, and a table of texts it must refuse. The embedded menu is checked by totals gathered over
 * all nesting levels, so adding or removing an entry there means updating the numbers here.
 */
#include "menu/menu_schema.hpp"

#include <gtest/gtest.h>

namespace brivel::menu {
namespace {

struct Counts {
  int ids = 0, separators = 0, accelerators = 0, checks = 0;
};

void count(const std::vector<MenuEntry>& entries, Counts& counts) {
  for (const MenuEntry& entry : entries) {
    counts.ids += entry.id.has_value();
    // An absent type compares unequal to the text, so ordinary entries add 0.
    counts.separators += entry.type == "separator";
    counts.accelerators += entry.accelerator.has_value();
    counts.checks += entry.checkbox;
    // Entries of a submenu count as well as the submenu itself: Theme adds its own id and three
    // more.
    count(entry.sub, counts);
  }
}

TEST(MenuSchema, EmbeddedTextHoldsTheSixGroups) {
  auto groups = parse_menu_schema(kMenuSchema);
  ASSERT_TRUE(groups) << groups.error();
  std::vector<std::string> labels;
  Counts counts;
  for (const MenuGroup& group : groups.value()) {
    labels.push_back(group.label);
    count(group.items, counts);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"File", "Edit", "View", "Object", "Text", "Arrange"}));
  EXPECT_EQ(counts.ids, 81);
  EXPECT_EQ(counts.separators, 20);
  EXPECT_EQ(counts.accelerators, 52);
  EXPECT_EQ(counts.checks, 9);
  // Separators take up positions too, which puts Toggle UI at 16 in View. The JSON escape must
  // come out as a single backslash.
  EXPECT_EQ(groups.value()[2].items[16].accelerator, "CmdOrCtrl+\\");
}

// The array entry gives five of its six fields, so sub is left empty, and its null type reads as
// absent. The second group is an array as well.
TEST(MenuSchema, ReadsNullsUnknownKeysAndTheSequenceForm) {
  auto groups = parse_menu_schema(R"([
    {"label": "G", "items": [
      {"id": null, "label": "A", "extra": 1},
      ["b", null, "B", "Shift+B", true],
      {"id": "s", "label": "S", "sub": [{"type": "separator"}]}
    ]},
    ["H", []]
  ])");
  ASSERT_TRUE(groups) << groups.error();
  const auto& items = groups.value()[0].items;
  EXPECT_FALSE(items[0].id);
  EXPECT_EQ(items[0].label, "A");
  EXPECT_EQ(items[1].id, "b");
  EXPECT_EQ(items[1].accelerator, "Shift+B");
  EXPECT_TRUE(items[1].checkbox);
  EXPECT_EQ(items[2].sub.at(0).type, "separator");
  EXPECT_EQ(groups.value()[1].label, "H");
}

TEST(MenuSchema, RefusesMalformedSchemas) {
  const std::pair<const char*, const char*> cases[] = {
      {R"([{"label": "G", "label": "H", "items": []}])", "duplicate field `label`"},
      {R"([{"label": "G", "items": [{"id": "a", "id": "b"}]}])", "duplicate field `id`"},
      {R"([{"items": []}])", "missing field `label`"},
      {R"([{"label": "G"}])", "missing field `items`"},
      {R"([{"label": "G", "items": [{"checkbox": "yes"}]}])", "invalid type for `checkbox`"},
      {R"([{"label": "G", "items": [{"label": 3}]}])", "invalid type for `label`"},
      {R"([{"label": "G", "items": [5]}])", "invalid type"},
      {R"({"label": "G"})", "invalid type"},
      {R"([{"label": "G", "items": [)", "not valid JSON"},
  };
  for (const auto& [text, expected] : cases) {
    auto groups = parse_menu_schema(text);
    ASSERT_FALSE(groups) << text;
    // The expected text is only a part of the message, so wording around it may change.
    EXPECT_NE(groups.error().find(expected), std::string::npos) << text << " gave " << groups.error();
  }
}

}  // namespace
}  // namespace brivel::menu
