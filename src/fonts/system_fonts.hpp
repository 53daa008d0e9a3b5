// The installed fonts, found through fontconfig and read with FreeType. Every call opens a fresh fontconfig
// configuration and releases it, so these functions are safe to run on any number of worker threads at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "font_family.hpp"

namespace brivel::fonts {

// Every installed family with the style names of its loadable faces, sorted by family name. Families without a
// loadable face are left out; any failure gives an empty list.
std::vector<FontFamily> enumerate_system_fonts();

struct FontBytes {
  std::optional<std::vector<std::uint8_t>> bytes;  // the whole font file (a whole collection for a face in one)
  std::string error;                               // set exactly when `bytes` is empty
};

// The file of the first face of `family` (exact name) that serves `style`. Errors:
// "Font family not found: <reason>" and "Font face not found: <family> <style>".
FontBytes load_system_font_blocking(const std::string& family, const std::string& style);

}  // namespace brivel::fonts
