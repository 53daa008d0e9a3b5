// Reads the weight and slant of one face of a font file with FreeType.
#pragma once

#include <optional>
#include <string>

#include "style_name.hpp"

namespace brivel::fonts {

struct FaceInfo {
  float weight;  // CSS scale, 1 to 1000
  FaceSlant slant;
};

// Nothing when the file or the face at `index` cannot be opened; never throws.
std::optional<FaceInfo> read_face(const std::string& path, int index);

}  // namespace brivel::fonts
