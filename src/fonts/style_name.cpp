/*
 * Maps weights to names for listing and names back to weights for loading. The two directions are
 * not exact inverses: a face of weight 325 is listed as Light, which asks for 300. The matching
 * step therefore also compares weight names.
 */
#include "style_name.hpp"

#include <array>
#include <cmath>
#include <utility>

namespace brivel::fonts {
namespace {

// Regular is left out because the fallback of 400 already covers it.
constexpr std::array<std::pair<std::string_view, int>, 8> kWeightsByName{{
    {"Thin", 100},
    {"ExtraLight", 200},
    {"Light", 300},
    {"Medium", 500},
    {"SemiBold", 600},
    {"Bold", 700},
    {"ExtraBold", 800},
    {"Black", 900},
}};

constexpr std::string_view kItalicSuffix = " Italic";

std::string_view weight_name(float weight) {
  // Converting NaN to an integer is undefined, so it is replaced first.
  const long w = std::isnan(weight) ? 0 : static_cast<long>(std::trunc(weight));
  if (w <= 150) return "Thin";
  if (w <= 250) return "ExtraLight";
  if (w <= 350) return "Light";
  if (w <= 450) return "Regular";
  if (w <= 550) return "Medium";
  if (w <= 650) return "SemiBold";
  if (w <= 750) return "Bold";
  if (w <= 850) return "ExtraBold";
  return "Black";
}

}  // namespace

std::string style_name_for_face(float weight, FaceSlant slant) {
  std::string name{weight_name(weight)};
  if (slant == FaceSlant::Italic) name += kItalicSuffix;
  return name;
}

int weight_for_base_style(std::string_view base) {
  for (const auto& [name, weight] : kWeightsByName) {
    if (name == base) return weight;
  }
  return 400;
}

StyleRequest parse_style_request(std::string_view style) {
  std::string base{style};
  // After an erase the following text moves to the same position, so the search resumes there.
  for (auto at = base.find(kItalicSuffix); at != std::string::npos; at = base.find(kItalicSuffix, at)) {
    base.erase(at, kItalicSuffix.size());
  }
  return {weight_for_base_style(base), style.find("Italic") != std::string_view::npos};
}

bool face_matches(float weight, FaceSlant slant, const StyleRequest& request) {
  if (slant == FaceSlant::Oblique) return false;
  if ((slant == FaceSlant::Italic) != request.italic) return false;
  const float w = std::isnan(weight) ? 0.0f : weight;
  // The tolerance excludes exactly 50: a face of 350 is 50 from Light's 300 and matches only
  // through its name.
  return std::fabs(w - static_cast<float>(request.weight)) < 50.0f ||
         weight_name(w) == weight_name(static_cast<float>(request.weight));
}

}  // namespace brivel::fonts
