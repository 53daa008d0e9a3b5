/*
 * Opens one face with FreeType and derives its weight and slant, using the OS/2 table where it is
 * present and the general style flags otherwise.
 */
#include "font_face.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>

namespace brivel::fonts {
namespace {

constexpr unsigned kFsSelectionOblique = 1u << 9;

struct LibraryDeleter {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};

bool names_oblique(const char* style_name) {
  if (style_name == nullptr) return false;
  std::string lower{style_name};
  // The lambda takes unsigned char because tolower is undefined for negative char values.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("oblique") != std::string::npos;
}

}  // namespace

std::optional<FaceInfo> read_face(const std::string& path, int index) {
  FT_Library raw_library = nullptr;
  if (FT_Init_FreeType(&raw_library) != 0) return std::nullopt;
  // Declared before the face so that it is destroyed after it; FT_Done_FreeType also frees open
  // faces, and closing the face afterwards would touch freed memory.
  std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library{raw_library};

  FT_Face raw_face = nullptr;
  // FreeType treats a negative index as a format probe and can succeed, so it is refused
  // beforehand.
  if (index < 0 || FT_New_Face(library.get(), path.c_str(), index, &raw_face) != 0) return std::nullopt;
  std::unique_ptr<FT_FaceRec_, FaceDeleter> face{raw_face};

  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_OS2));
  const bool bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
  // Version 0xFFFF marks a missing table; the bold flag then decides between 700 and 400.
  const float weight = os2 != nullptr && os2->version != 0xFFFF ? static_cast<float>(os2->usWeightClass)
                                                                 : (bold ? 700.0f : 400.0f);

  FaceSlant slant = FaceSlant::Normal;
  const bool oblique =
      (os2 != nullptr && os2->version != 0xFFFF && (os2->fsSelection & kFsSelectionOblique) != 0) ||
      names_oblique(face->style_name);
  // Oblique goes first because FreeType may set the italic flag for such faces too.
  if (oblique) {
    slant = FaceSlant::Oblique;
  } else if ((face->style_flags & FT_STYLE_FLAG_ITALIC) != 0) {
    slant = FaceSlant::Italic;
  }
  return FaceInfo{weight, slant};
}

}  // namespace brivel::fonts
