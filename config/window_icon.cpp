/*
 * Wraps the icon pixels embedded in the program in a span, after checking their size, without
 * copying them.
 */
#include "config/window_icon.hpp"

#include <stdexcept>

extern "C" const std::uint8_t brivel_window_icon_begin[];
extern "C" const std::uint8_t brivel_window_icon_end[];

namespace brivel {

WindowIcon embedded_window_icon() {
  constexpr std::uint32_t kSide = 32;
  const std::span<const std::uint8_t> pixels(brivel_window_icon_begin, brivel_window_icon_end);
  // Four bytes a pixel: 32 × 32 × 4 = 4096.
  if (pixels.size() != kSide * kSide * 4) throw std::runtime_error("the embedded window icon is not 32x32 RGBA");
  return {pixels, kSide, kSide};
}

}  // namespace brivel
