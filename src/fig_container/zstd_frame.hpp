#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/result.hpp"

namespace brivel {

// One zstd frame at level 3 whose header states the uncompressed size, so readers can size their
// buffer before inflating.
Result<std::vector<std::uint8_t>, std::string> zstd_frame(std::span<const std::uint8_t> data);

}  // namespace brivel
