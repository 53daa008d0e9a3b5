/*
 * Checks the weight buckets, the parsing of requests and the matching, and above all that a name
 * given to an upright or italic face leads back to that face.
 */
#include "fonts/style_name.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace brivel::fonts {
namespace {

struct FaceCase {
  float weight;
  FaceSlant slant;
  const char* name;
};

TEST(StyleNameForFace, BucketsTheTruncatedWeight) {
  // The values sit around the bucket edges: 150.9 truncates to 150 and stays Thin, while 151 is
  // ExtraLight.
  const FaceCase cases[] = {
      {0, FaceSlant::Normal, "Thin"},          {150.9f, FaceSlant::Normal, "Thin"},
      {151, FaceSlant::Normal, "ExtraLight"},  {325, FaceSlant::Normal, "Light"},
      {350, FaceSlant::Normal, "Light"},       {400, FaceSlant::Italic, "Regular Italic"},
      {450, FaceSlant::Normal, "Regular"},     {551, FaceSlant::Normal, "SemiBold"},
      {700, FaceSlant::Oblique, "Bold"},       {850, FaceSlant::Italic, "ExtraBold Italic"},
      {851, FaceSlant::Normal, "Black"},       {std::numeric_limits<float>::quiet_NaN(), FaceSlant::Normal, "Thin"},
  };
  for (const auto& c : cases) EXPECT_EQ(style_name_for_face(c.weight, c.slant), c.name) << c.weight;
}

TEST(StyleRequest, ParsesWeightAndItalicExactly) {
  struct Case {
    const char* style;
    int weight;
    bool italic;
  };
  // "Book" and "bold" are both unknown names and fall back to 400. "Italic" has no leading blank,
  // so nothing is removed and it falls back too, but it still counts as italic.
  for (const auto& c : {Case{"Bold Italic", 700, true}, Case{"Italic", 400, true}, Case{"Book", 400, false},
                        Case{"Regular", 400, false}, Case{"", 400, false}, Case{"bold", 400, false},
                        Case{"ExtraLight", 200, false}, Case{"Black Italic Italic", 900, true}}) {
    const auto request = parse_style_request(c.style);
    EXPECT_EQ(request.weight, c.weight) << c.style;
    EXPECT_EQ(request.italic, c.italic) << c.style;
  }
}

TEST(FaceMatches, EveryListedNameLoadsItsFaceIncludingBucketEdges) {
  // Half steps cover fractional weights: 350.5 truncates to 350 and is listed as Light, although
  // it lies 50.5 from 300 and so misses the tolerance.
  for (float weight = 1; weight <= 1000; weight += 0.5f) {
    for (auto slant : {FaceSlant::Normal, FaceSlant::Italic}) {
      const auto name = style_name_for_face(weight, slant);
      EXPECT_TRUE(face_matches(weight, slant, parse_style_request(name))) << weight << " " << name;
    }
  }
}

TEST(FaceMatches, KeepsTheFiftyTolerance) {
  EXPECT_TRUE(face_matches(651, FaceSlant::Italic, parse_style_request("Bold Italic")));
  // 355 is 45 away from 400.
  EXPECT_TRUE(face_matches(355, FaceSlant::Normal, parse_style_request("Regular")));
  // 460 is 60 away from 400 and is named Medium, so both weight tests fail.
  EXPECT_FALSE(face_matches(460, FaceSlant::Normal, parse_style_request("Regular")));
  EXPECT_FALSE(face_matches(400, FaceSlant::Italic, parse_style_request("Regular")));
  // "Italic" alone asks for weight 400 and italic, so an upright face of that weight is refused.
  EXPECT_FALSE(face_matches(400, FaceSlant::Normal, parse_style_request("Italic")));
}

TEST(FaceMatches, ObliqueFacesNeverMatch) {
  // These styles ask for 400 or 700, so each one meets an oblique face of its exact weight and is
  // still refused.
  for (const char* style : {"Regular", "Italic", "Bold", "Bold Italic"}) {
    EXPECT_FALSE(face_matches(400, FaceSlant::Oblique, parse_style_request(style))) << style;
    EXPECT_FALSE(face_matches(700, FaceSlant::Oblique, parse_style_request(style))) << style;
  }
}

}  // namespace
}  // namespace brivel::fonts
