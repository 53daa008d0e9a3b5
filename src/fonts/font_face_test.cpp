/*
 * Feeds read_face patched copies of one real font, then inputs that it must refuse.
 */
#include "fonts/font_face.hpp"

#include <gtest/gtest.h>

#include "fonts/font_test_support.hpp"

namespace brivel::fonts {
namespace {

using namespace testing_support;

class FontFace : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kDejaVuSans)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  }
  FontFolder folder;
};

TEST_F(FontFace, ReadsWeightAndSlantFromTheOs2Table) {
  const auto base = read_bytes(kDejaVuSans);
  struct Case {
    Os2Patch patch;
    float weight;
    FaceSlant slant;
  };
  // The empty patch shows the font's own values, 400 and upright. Patch bits are added to the
  // existing ones, so 0x0201 sets bits 0 and 9 together.
  const Case cases[] = {
      {{}, 400, FaceSlant::Normal},
      {{325, std::nullopt}, 325, FaceSlant::Normal},
      {{700, 0x0001}, 700, FaceSlant::Italic},    // fsSelection ITALIC
      {{700, 0x0201}, 700, FaceSlant::Oblique},   // ITALIC and OBLIQUE: oblique wins
  };
  int n = 0;
  for (const auto& c : cases) {
    // Each case gets its own file name, so no case overwrites the file of an earlier one.
    const auto path = folder.add("face" + std::to_string(n++) + ".ttf", patch_os2(base, c.patch));
    const auto info = read_face(path, 0);
    ASSERT_TRUE(info) << path;
    EXPECT_EQ(info->weight, c.weight) << path;
    EXPECT_EQ(info->slant, c.slant) << path;
  }
}

TEST_F(FontFace, UnreadableFacesGiveNothing) {
  const auto garbage = folder.add("garbage.ttf", {0x00, 0x01, 0x00, 0x00, 0xde, 0xad});
  EXPECT_FALSE(read_face(garbage, 0));
  EXPECT_FALSE(read_face("/nonexistent/font.ttf", 0));
  // The file holds a single face, so index 5 lies past its end.
  EXPECT_FALSE(read_face(kDejaVuSans, 5));
  // FreeType alone would accept -1 as a probe, so this exercises read_face's own check.
  EXPECT_FALSE(read_face(kDejaVuSans, -1));
}

}  // namespace
}  // namespace brivel::fonts
