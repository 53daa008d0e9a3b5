/*
 * Pins the byte-wise, stable family order and the exact JSON text.
 */
#include "fonts/font_family.hpp"

#include <gtest/gtest.h>

namespace brivel::fonts {
namespace {

TEST(FontFamily, SortsByBytesAndKeepsEqualNamesInOrder) {
  // The first literal is split in two because a hex escape would otherwise swallow the following
  // "bc".
  std::vector<FontFamily> families{
      {"\xC3\x81" "bc", {"Regular"}}, {"abc", {"Bold"}}, {"Zapf", {"Regular"}}, {"abc", {"Light"}}};
  // Z is 0x5A, a is 0x61 and the accented name starts with 0xC3, which gives the order below; Bold
  // stays ahead of Light.
  sort_by_family(families);
  ASSERT_EQ(families.size(), 4u);
  EXPECT_EQ(families[0].family, "Zapf");
  EXPECT_EQ(families[1], (FontFamily{"abc", {"Bold"}}));
  EXPECT_EQ(families[2], (FontFamily{"abc", {"Light"}}));
  EXPECT_EQ(families[3].family, "\xC3\x81" "bc");
}

TEST(FontFamily, SerialisesFamilyThenStyles) {
  const std::vector<FontFamily> families{{"Noto Sans", {"Regular", "Regular", "Bold Italic"}}};
  EXPECT_EQ(to_json(families).dump(), R"([{"family":"Noto Sans","styles":["Regular","Regular","Bold Italic"]}])");
  EXPECT_EQ(to_json(std::vector<FontFamily>{}).dump(), "[]");
}

}  // namespace
}  // namespace brivel::fonts
