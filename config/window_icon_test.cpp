/*
 * Samples the alpha of two opposite corners and the colour of one pixel near the top edge.
 */
#include "config/window_icon.hpp"

#include <gtest/gtest.h>

namespace brivel {
namespace {

TEST(WindowIcon, IsAnOpaqueDarkSquareWithTransparentCorners) {
  const auto icon = embedded_window_icon();
  // Pixels lie row by row, four bytes each: (16, 1) starts at (1 × 32 + 16) × 4 = 192.
  const auto pixel = [&](std::uint32_t x, std::uint32_t y) { return &icon.rgba[(y * icon.width + x) * 4]; };
  EXPECT_EQ(pixel(0, 0)[3], 0);
  EXPECT_EQ(pixel(31, 31)[3], 0);
  const auto* edge = pixel(16, 1);
  EXPECT_EQ(edge[3], 255);
  EXPECT_EQ(edge[0], 30);
  EXPECT_EQ(edge[1], 30);
  EXPECT_EQ(edge[2], 30);
}

}  // namespace
}  // namespace brivel
