// Style names shared by the font listing and loading: nine weight names, optionally followed by " Italic".
#pragma once

#include <string>
#include <string_view>

namespace brivel::fonts {

enum class FaceSlant { Normal, Italic, Oblique };

// The listed name of a face: its weight (CSS scale, truncated) bucketed into a weight name, plus " Italic" for
// italic faces. Oblique faces are named like upright ones. A weight that is not a number counts as 0.
std::string style_name_for_face(float weight, FaceSlant slant);

// The weight a base style name (without " Italic") asks for; exact, case-sensitive, 400 for anything unknown.
int weight_for_base_style(std::string_view base);

struct StyleRequest {
  int weight;
  bool italic;
};

// Parses a requested style: italic when "Italic" occurs anywhere; the weight from what remains after every
// " Italic" is removed.
StyleRequest parse_style_request(std::string_view style);

// True when a face of this weight and slant serves the request: within 50 of the target weight, or listed under
// the same weight name as the target (so a face listed at a bucket edge still loads by its listed name). Oblique
// faces never match.
bool face_matches(float weight, FaceSlant slant, const StyleRequest& request);

}  // namespace brivel::fonts
