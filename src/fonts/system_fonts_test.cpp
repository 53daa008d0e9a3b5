/*
 * Runs listing and loading against real fontconfig and FreeType. Most tests use a private folder
 * of patched fonts, so the faces and their order are known; the last one uses the machine's
 * installed fonts.
 */
#include "fonts/system_fonts.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "fonts/font_test_support.hpp"

namespace brivel::fonts {
namespace {

using namespace testing_support;

// One family "DejaVu Sans" whose faces, in file order: an oblique face of weight 400, an upright face of
// weight 450 (a bucket edge) and a bold italic face.
class SystemFonts : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kDejaVuSans)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    const auto base = read_bytes(kDejaVuSans);
    // The file names fix the order, since all faces have the same width and are then sorted by
    // path.
    oblique = folder.add("a-oblique.ttf", patch_os2(base, {400, 0x0200}));
    edge = folder.add("b-edge.ttf", patch_os2(base, {450, std::nullopt}));
    bold_italic = folder.add("c-bold-italic.ttf", patch_os2(base, {700, 0x0001}));
    // This file is not a font and must leave no trace in the results.
    folder.add("d-broken.ttf", {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'});
  }
  // Members are built before SetUp runs, so FONTCONFIG_FILE already points to this folder when
  // files are added.
  FontFolder folder;
  std::filesystem::path oblique, edge, bold_italic;
};

TEST_F(SystemFonts, ListsFamiliesWithStyleNamesInFaceOrder) {
  const auto families = enumerate_system_fonts();
  ASSERT_EQ(families.size(), 1u);
  // The oblique face is named like an upright one and 450 still falls under Regular, hence Regular
  // twice.
  EXPECT_EQ(families[0], (FontFamily{"DejaVu Sans", {"Regular", "Regular", "Bold Italic"}}));
}

TEST_F(SystemFonts, LoadsTheWholeFileOfTheFirstMatchingFace) {
  struct Case {
    const char* style;
    std::filesystem::path* file;
  };
  // The oblique file comes first but is refused, so "Regular" goes on to the edge face, which is
  // exactly 50 from 400 and matches by weight name. "Book" is unknown and asks for 400 as well.
  for (const auto& c : {Case{"Regular", &edge}, Case{"Book", &edge}, Case{"Bold Italic", &bold_italic}}) {
    const auto result = load_system_font_blocking("DejaVu Sans", c.style);
    ASSERT_TRUE(result.bytes) << c.style << ": " << result.error;
    EXPECT_EQ(*result.bytes, read_bytes(*c.file)) << c.style;
  }
}

TEST_F(SystemFonts, AnswersTheExactErrorTexts) {
  struct Case {
    const char* family;
    const char* style;
    const char* error;
  };
  // The only bold face is italic, so "Bold" fails on slant; the only italic face has weight 700,
  // so "Italic" fails on weight. The lower-case family name fails because names must match
  // exactly.
  for (const auto& c : {Case{"DejaVu Sans", "Bold", "Font face not found: DejaVu Sans Bold"},
                        Case{"DejaVu Sans", "Italic", "Font face not found: DejaVu Sans Italic"},
                        Case{"Not Installed", "Regular", "Font family not found: no font found"},
                        Case{"dejavu sans", "Regular", "Font family not found: no font found"}}) {
    const auto result = load_system_font_blocking(c.family, c.style);
    EXPECT_FALSE(result.bytes) << c.family << " " << c.style;
    EXPECT_EQ(result.error, c.error);
  }
}

TEST(SystemFontsEmpty, AFolderWithoutFontsListsNothing) {
  FontFolder folder;
  folder.add("broken.ttf", {1, 2, 3});
  EXPECT_TRUE(enumerate_system_fonts().empty());
}

// The machine's own configuration, as the desktop application sees it.
TEST(InstalledFonts, DejaVuIsListedAndLoadsByteForByte) {
  const std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  if (!std::filesystem::exists(kDejaVuSans) || !std::filesystem::exists(bold)) {
    GTEST_SKIP() << "fonts-dejavu-core is not installed";
  }
  const auto families = enumerate_system_fonts();
  // Other families may be installed, so the test searches for this one and does not rely on its
  // position.
  const auto dejavu = std::find_if(families.begin(), families.end(),
                                   [](const FontFamily& f) { return f.family == "DejaVu Sans"; });
  ASSERT_NE(dejavu, families.end());
  for (const char* style : {"Regular", "Bold"}) {
    // The family may have further styles, so only the presence of these two is checked.
    EXPECT_NE(std::find(dejavu->styles.begin(), dejavu->styles.end(), style), dejavu->styles.end()) << style;
  }
  const auto result = load_system_font_blocking("DejaVu Sans", "Bold");
  ASSERT_TRUE(result.bytes) << result.error;
  EXPECT_EQ(*result.bytes, read_bytes(bold));
}

}  // namespace
}  // namespace brivel::fonts
