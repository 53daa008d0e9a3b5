// The web application's files, embedded as Brotli-compressed records keyed by "/"-prefixed paths.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/result.hpp"

namespace brivel {

class AssetTable {
 public:
  struct Record {
    std::span<const std::uint8_t> compressed;
    std::size_t size = 0;
  };

  // Reads the blob written by the asset-table generator; the blob must outlive the table.
  static Result<AssetTable, std::string> parse(std::span<const std::uint8_t> blob);
  // The table linked into the program.
  static const AssetTable& embedded();

  bool contains(std::string_view path) const { return records_.contains(std::string(path)); }
  std::size_t size() const { return records_.size(); }
  // Exact-match lookup and decompression of one record.
  Result<std::vector<std::uint8_t>, std::string> read(std::string_view path) const;

 private:
  std::unordered_map<std::string, Record> records_;
};

}  // namespace brivel
