/*
 * Reads the blob of embedded files and decompresses single files on request. The blob is a magic
 * text and a record count, then per record three sizes (path, original, packed) followed by the
 * path and the packed bytes. `parse` steps through it with `Reader` and stores views into the
 * blob, not copies, so the compressed data stays where it is. `read` decompresses afresh on every
 * call; nothing is cached.
 */
#include "shell/asset_table.hpp"

#include <brotli/decode.h>

#include <stdexcept>

// Only the addresses of these two symbols matter: they mark the first byte of the blob and the one
// past its last.
extern "C" const std::uint8_t brivel_asset_table_begin[];
extern "C" const std::uint8_t brivel_asset_table_end[];

namespace brivel {

namespace {

constexpr std::string_view kMagic = "BRVLASSET";

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool take(std::size_t count, std::span<const std::uint8_t>& out) {
    // On failure neither `out` nor the position changes. Comparing sizes first keeps `first` and
    // `subspan` within their preconditions.
    if (bytes_.size() < count) return false;
    out = bytes_.first(count);
    bytes_ = bytes_.subspan(count);
    return true;
  }
  bool u32(std::size_t& out) {
    std::span<const std::uint8_t> raw;
    if (!take(4, raw)) return false;
    // The lowest byte comes first, on any machine: 02 01 00 00 gives 2 + 256 = 258.
    out = std::size_t{raw[0]} | std::size_t{raw[1]} << 8 | std::size_t{raw[2]} << 16 | std::size_t{raw[3]} << 24;
    return true;
  }
  bool at_end() const { return bytes_.empty(); }

 private:
  std::span<const std::uint8_t> bytes_;
};

}  // namespace

Result<AssetTable, std::string> AssetTable::parse(std::span<const std::uint8_t> blob) {
  Reader reader(blob);
  std::span<const std::uint8_t> magic;
  std::size_t count = 0;
  if (!reader.take(kMagic.size(), magic) || std::string_view(reinterpret_cast<const char*>(magic.data()), magic.size()) != kMagic ||
      !reader.u32(count))
    return Err(std::string("asset table: bad header"));
  AssetTable table;
  // Memory is not reserved from `count`, so a count that is too large just runs out of bytes and
  // ends as a truncated record.
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t path_size = 0, size = 0, packed_size = 0;
    std::span<const std::uint8_t> path, packed;
    if (!reader.u32(path_size) || !reader.u32(size) || !reader.u32(packed_size) || !reader.take(path_size, path) ||
        !reader.take(packed_size, packed))
      return Err(std::string("asset table: truncated record"));
    // `emplace` leaves an existing key alone, so of two records with the same path the first one
    // stays.
    table.records_.emplace(std::string(reinterpret_cast<const char*>(path.data()), path.size()), Record{packed, size});
  }
  if (!reader.at_end()) return Err(std::string("asset table: trailing bytes"));
  return table;
}

const AssetTable& AssetTable::embedded() {
  // Built on the first call, once even when several threads arrive together. If it throws, the
  // next call tries again.
  static const AssetTable table = [] {
    auto parsed = parse({brivel_asset_table_begin, brivel_asset_table_end});
    if (!parsed) throw std::runtime_error(parsed.error());
    return std::move(parsed).value();
  }();
  return table;
}

Result<std::vector<std::uint8_t>, std::string> AssetTable::read(std::string_view path) const {
  const auto found = records_.find(std::string(path));
  if (found == records_.end()) return Err("asset not found: " + std::string(path));
  const Record& record = found->second;
  std::vector<std::uint8_t> bytes(record.size);
  // Goes in as the room in the buffer and comes back as the bytes produced. Output that is too
  // long fails in the decoder, and output that is too short is caught by comparing with
  // `record.size`.
  std::size_t size = bytes.size();
  if (BrotliDecoderDecompress(record.compressed.size(), record.compressed.data(), &size, bytes.data()) !=
          BROTLI_DECODER_RESULT_SUCCESS ||
      size != record.size)
    return Err("asset is corrupt: " + std::string(path));
  return bytes;
}

}  // namespace brivel
