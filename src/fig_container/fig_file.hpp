#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/result.hpp"

namespace brivel {

struct FigImageEntry {
  std::string name;
  std::vector<std::uint8_t> data;
};

struct FigFileParts {
  std::vector<std::uint8_t> schema_deflated;
  std::vector<std::uint8_t> kiwi_data;
  std::vector<std::uint8_t> thumbnail_png;
  std::string meta_json;
  std::vector<FigImageEntry> images;
  std::optional<std::uint32_t> fig_kiwi_version;
};

// The bytes of a .fig archive: canvas.fig, thumbnail.png, meta.json, then the images in order.
Result<std::vector<std::uint8_t>, std::string> build_fig_file(const FigFileParts& parts);

}  // namespace brivel
