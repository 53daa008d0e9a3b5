/*
 * Finds installed faces through fontconfig, reads their weight and slant, and returns style names
 * or file bytes. Listing collects the family names, selects the faces of each and names those that
 * can be opened. Loading selects one family in the same way and takes the first face that suits
 * the request. Both go through the same selection, so they agree on exact names and on face order.
 */
#include "system_fonts.hpp"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <tuple>

#include "font_face.hpp"
#include "style_name.hpp"

namespace brivel::fonts {
namespace {

struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
using ObjectSet = std::unique_ptr<FcObjectSet, ObjectSetDeleter>;
using FontSet = std::unique_ptr<FcFontSet, FontSetDeleter>;

struct FaceLocation {
  std::string file;
  int index;
  int width_distance;  // from normal width; normal-width faces come first in a family
};

// The caller owns the loaded configuration; it is not made fontconfig's current one. Null when
// loading fails.
Config fresh_config() { return Config{FcInitLoadConfigAndFonts()}; }

// A pattern can hold several values for one property, such as family names in different languages.
// The strings belong to the pattern, so they are copied out, and the loop ends at the first
// position without a string.
std::vector<std::string> string_values(FcPattern* pattern, const char* object) {
  std::vector<std::string> values;
  FcChar8* value = nullptr;
  for (int n = 0; FcPatternGetString(pattern, object, n, &value) == FcResultMatch; ++n) {
    values.emplace_back(reinterpret_cast<const char*>(value));
  }
  return values;
}

FontSet list(FcConfig* config, FcPattern* pattern, FcObjectSet* objects) {
  return FontSet{FcFontList(config, pattern, objects)};
}

std::optional<std::vector<std::string>> family_names(FcConfig* config) {
  Pattern pattern{FcPatternCreate()};
  ObjectSet objects{FcObjectSetBuild(FC_FAMILY, nullptr)};
  if (!pattern || !objects) return std::nullopt;
  // The pattern has no properties and so matches every font.
  FontSet fonts = list(config, pattern.get(), objects.get());
  if (!fonts) return std::nullopt;
  // The set drops repeats, since many faces share a family name. A face with two names puts both
  // in, so it can be listed under each.
  std::set<std::string> names;
  for (int i = 0; i < fonts->nfont; ++i) {
    for (auto& name : string_values(fonts->fonts[i], FC_FAMILY)) names.insert(std::move(name));
  }
  return std::vector<std::string>(names.begin(), names.end());
}

// The faces whose family names include `family` byte for byte (fontconfig itself compares loosely).
std::vector<FaceLocation> select_family(FcConfig* config, const std::string& family) {
  Pattern pattern{FcPatternCreate()};
  // fontconfig returns only the properties named here, so each one read below must be in this
  // list.
  ObjectSet objects{FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_WIDTH, nullptr)};
  if (!pattern || !objects) return {};
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FontSet fonts = list(config, pattern.get(), objects.get());
  if (!fonts) return {};

  std::vector<FaceLocation> faces;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcPattern* font = fonts->fonts[i];
    const auto names = string_values(font, FC_FAMILY);
    // A request for "dejavu sans" makes fontconfig return DejaVu Sans faces; this check drops
    // them.
    if (std::find(names.begin(), names.end(), family) == names.end()) continue;
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
    // The index and the width keep their defaults when the pattern has no such integer.
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    int width = FC_WIDTH_NORMAL;
    FcPatternGetInteger(font, FC_WIDTH, 0, &width);
    // Narrower and wider faces count alike: with normal at 100, widths 75 and 125 both have
    // distance 25.
    faces.push_back({reinterpret_cast<const char*>(file), index, std::abs(width - FC_WIDTH_NORMAL)});
  }
  // fontconfig's list order is unspecified; a fixed order makes "the first matching face" repeatable.
  std::sort(faces.begin(), faces.end(), [](const FaceLocation& a, const FaceLocation& b) {
    // Width comes first, so a condensed face is tried only after the normal ones; path and index
    // settle ties.
    return std::tie(a.width_distance, a.file, a.index) < std::tie(b.width_distance, b.file, b.index);
  });
  return faces;
}

std::optional<std::vector<std::uint8_t>> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

std::vector<FontFamily> enumerate_system_fonts() {
  Config config = fresh_config();
  if (!config) return {};
  const auto names = family_names(config.get());
  // No value means that fontconfig failed, unlike an empty list of names, but both end in an empty
  // result.
  if (!names) return {};

  std::vector<FontFamily> families;
  for (const auto& name : *names) {
    FontFamily entry{name, {}};
    for (const auto& face : select_family(config.get(), name)) {
      // A face that FreeType cannot open is skipped without affecting the rest of its family.
      if (auto info = read_face(face.file, face.index)) {
        entry.styles.push_back(style_name_for_face(info->weight, info->slant));
      }
    }
    if (!entry.styles.empty()) families.push_back(std::move(entry));
  }
  sort_by_family(families);
  return families;
}

FontBytes load_system_font_blocking(const std::string& family, const std::string& style) {
  const StyleRequest request = parse_style_request(style);
  Config config = fresh_config();
  if (!config) return {std::nullopt, "Font family not found: failed to access source"};
  const auto faces = select_family(config.get(), family);
  // Also the answer when the name differs only in case, because the selection compares bytes.
  if (faces.empty()) return {std::nullopt, "Font family not found: no font found"};

  for (const auto& face : faces) {
    const auto info = read_face(face.file, face.index);
    if (!info || !face_matches(info->weight, info->slant, request)) continue;
    // A matching face whose file cannot be read does not end the search; a later match may still
    // serve.
    if (auto bytes = read_file(face.file)) return {std::move(bytes), {}};
  }
  // Reached when no face matched, and also when none of the matching files could be read.
  return {std::nullopt, "Font face not found: " + family + " " + style};
}

}  // namespace brivel::fonts
