/*
 * Checks that the first listing sticks, even a failed one, and that a throwing loader turns into
 * error text.
 */
#include "fonts/font_commands.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace brivel::fonts {
namespace {

TEST(FontListCache, TheFirstListIsKeptForTheLifeOfTheCache) {
  FontListCache cache;
  int runs = 0;
  const std::vector<FontFamily> first{{"Inter", {"Regular"}}};
  EXPECT_EQ(cache.list([&] { ++runs; return first; }), first);
  // This enumerator would give a different list; the count staying at 1 shows that it was not
  // called.
  EXPECT_EQ(cache.list([&] { ++runs; return std::vector<FontFamily>{{"Later", {"Bold"}}}; }), first);
  EXPECT_EQ(runs, 1);
}

TEST(FontListCache, AFailedFirstEnumerationIsStoredEmpty) {
  FontListCache cache;
  EXPECT_TRUE(cache.list([]() -> std::vector<FontFamily> { throw std::runtime_error("fontconfig"); }).empty());
  // The working enumerator is not consulted: the empty list stored after the throw counts as an
  // answer, so there is no retry.
  EXPECT_TRUE(cache.list([] { return std::vector<FontFamily>{{"Inter", {"Regular"}}}; }).empty());
}

TEST(LoadSystemFont, AThrowingLoadBecomesTheTaskFailure) {
  const auto result = load_system_font("Inter", "Bold", [](const std::string&, const std::string&) -> FontBytes {
    throw std::runtime_error("worker stopped");
  });
  EXPECT_FALSE(result.bytes);
  EXPECT_EQ(result.error, "Font load task failed: worker stopped");
}

}  // namespace
}  // namespace brivel::fonts
