/*
 * Checks the text built by gesture_event_script by searching for fragments, so no web view or
 * display is needed.
 */
#include "shell/pinch_gestures.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace brivel {
namespace {

TEST(GestureEventScript, CarriesTheTypeScaleAndPoint) {
  const auto script = gesture_event_script("gesturechange", 1.5, 120, 80);
  EXPECT_NE(script.find("new Event('gesturechange'"), std::string::npos);
  EXPECT_NE(script.find("x = 120, y = 80, scale = 1.5;"), std::string::npos);
}

TEST(GestureEventScript, PutsNeutralValuesInPlaceOfNonFiniteOnes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Each argument is non-finite in its own way: coordinates fall back to 0, scale to 1, meaning no
  // zoom.
  const auto script = gesture_event_script("gesturestart", inf, nan, -inf);
  EXPECT_NE(script.find("x = 0, y = 0, scale = 1;"), std::string::npos);
}

}  // namespace
}  // namespace brivel
