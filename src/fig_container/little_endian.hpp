/*
 * Appends integers low byte first whatever the host's byte order, so 0x04034b50 goes out as 50 4B
 * 03 04.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace brivel {

inline void append_u16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void append_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  append_u16(out, static_cast<std::uint16_t>(value));
  append_u16(out, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace brivel
