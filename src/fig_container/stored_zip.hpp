#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/result.hpp"

namespace brivel {

struct ZipEntry {
  std::string name;
  std::span<const std::uint8_t> data;
};

// A ZIP archive whose entries are all stored (method 0), dated 1980-01-01 00:00 and marked as
// regular 0644 files, so the same entries always give the same bytes. Archives that would need
// ZIP64 records (4 GiB or more, 65,535 entries or more) are refused.
Result<std::vector<std::uint8_t>, std::string> stored_zip(std::span<const ZipEntry> entries);

}  // namespace brivel
