/*
 * Builds the context from the embedded assets and pins its main values, so a changed constant
 * shows up here.
 */
#include "lib/app_context.hpp"

#include <gtest/gtest.h>

namespace brivel {
namespace {

TEST(AppContext, DescribesTheOneMainWindowAndTheProduct) {
  const auto context = build_app_context(AssetTable::embedded());
  const auto* main = context.config.window("main");
  // Stops the test on null, because the checks below dereference main.
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(context.config.windows.size(), 1u);
  EXPECT_EQ(main->title, "Brivel Design");
  EXPECT_EQ(main->url, "index.html");
  EXPECT_EQ(main->width, 1280);
  EXPECT_EQ(main->height, 800);
  EXPECT_TRUE(main->focused);
  EXPECT_FALSE(main->centred);
  EXPECT_FALSE(main->native_file_drop);
  EXPECT_EQ(context.config.identifier, "app.brivel.design");
  EXPECT_EQ(context.config.version.minor, 14u);
  EXPECT_TRUE(context.config.plugins.empty());
  EXPECT_EQ(context.package.description, "Brivel Design desktop app");
  // A 32 by 32 icon with four bytes per pixel, 4096 bytes in all.
  EXPECT_EQ(context.icon.rgba.size(), 32u * 32u * 4u);
  EXPECT_TRUE(context.assets.contains("/index.html"));
}

}  // namespace
}  // namespace brivel
