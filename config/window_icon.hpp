// The default window icon: 32 × 32 RGBA pixels, rows top to bottom, no header.
#pragma once

#include <cstdint>
#include <span>

namespace brivel {

struct WindowIcon {
  std::span<const std::uint8_t> rgba;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// Throws when the embedded pixels do not have the size of a 32 × 32 RGBA image.
WindowIcon embedded_window_icon();

}  // namespace brivel
