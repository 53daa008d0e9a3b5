#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/result.hpp"

namespace brivel {

inline constexpr std::uint32_t kDefaultFigKiwiVersion = 101;

// "fig-kiwi", the version, then two length-prefixed chunks: the deflated schema as given and the
// kiwi data as one zstd frame. Chunks of 4 GiB or more do not fit the 32-bit lengths and are refused.
Result<std::vector<std::uint8_t>, std::string> fig_kiwi_container(std::span<const std::uint8_t> schema_deflated,
                                                                  std::span<const std::uint8_t> kiwi_data,
                                                                  std::uint32_t version);

}  // namespace brivel
