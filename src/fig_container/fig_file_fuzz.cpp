// The .fig writer on any parts: the input is cut into the schema, the kiwi data, the thumbnail, the
// metadata and images (each length-prefixed), and an archive that is written must read back to
// exactly those parts through its local headers, its central directory and the fig-kiwi container.
#include <zstd.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fig_container/fig_file.hpp"
#include "fig_container/fig_kiwi_container.hpp"

namespace {

using namespace brivel;
using Bytes = std::vector<std::uint8_t>;

// Reads the input front to back; past its end every read is empty.
struct Input {
  std::span<const std::uint8_t> rest;

  // Takes the bytes high byte first and stops early when the input ends: asking for two bytes with
  // only 0x05 left gives 5, and asking with nothing left gives 0.
  std::size_t number(int bytes) {
    std::size_t value = 0;
    for (int i = 0; i < bytes && !rest.empty(); ++i, rest = rest.subspan(1)) value = value << 8 | rest[0];
    return value;
  }
  Bytes chunk(int length_bytes) {
    // The stated length is cut to what remains, so no input is rejected: a prefix of 16 with 3
    // bytes left gives a 3-byte chunk.
    const auto length = std::min(number(length_bytes), rest.size());
    Bytes out(rest.begin(), rest.begin() + length);
    rest = rest.subspan(length);
    return out;
  }
};

// Reads little-endian fields of the archive, failing once past its end.
struct Reader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
  // Once set it stays set, so a caller can make several reads and test it once at the end. A
  // failed read gives zero or an empty vector and leaves `at` where it was.
  bool failed = false;

  // `size` may be at most 4. The loop runs from the last byte down, so 50 4B 03 04 becomes
  // 0x04034b50.
  std::uint32_t u(int size) {
    if (at + size > bytes.size()) {
      failed = true;
      return 0;
    }
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
    at += size;
    return value;
  }
  Bytes take(std::size_t size) {
    if (at + size > bytes.size()) {
      failed = true;
      return {};
    }
    Bytes out(bytes.begin() + at, bytes.begin() + at + size);
    at += size;
    return out;
  }
};

// Works bit by bit, without the lookup table the writer uses, so an error in that table would show
// up as a mismatch.
std::uint32_t crc32(const Bytes& data) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const auto byte : data) {
    crc ^= byte;
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc ^ 0xFFFFFFFFu;
}

struct Entry {
  std::string name;
  Bytes data;
};

Bytes text_bytes(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

// The entries through the local headers, each checked against its central directory record.
std::optional<std::vector<Entry>> read_archive(const Bytes& zip) {
  // An end record without a comment is exactly 22 bytes, so it is expected at a fixed distance
  // from the end and is not searched for.
  if (zip.size() < 22) return std::nullopt;
  Reader end{zip, zip.size() - 22};
  // The two zeros are disk numbers. Each read advances the reader, so the order of these tests is
  // the order of the fields.
  if (end.u(4) != 0x06054b50 || end.u(2) != 0 || end.u(2) != 0) return std::nullopt;
  const auto count = end.u(2);
  if (end.u(2) != count) return std::nullopt;
  const auto directory_size = end.u(4);
  Reader directory{zip, end.u(4)};
  // The comment length must be zero, and the directory must stop exactly where the end record
  // starts.
  if (end.u(2) != 0 || directory.at + directory_size != zip.size() - 22) return std::nullopt;

  std::vector<Entry> entries;
  Reader local{zip};
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto offset = local.at;
    if (local.u(4) != 0x04034b50) return std::nullopt;
    // These 26 bytes follow the signature and are kept whole, because the directory record must
    // repeat them exactly.
    const auto header = local.take(26);
    Reader fields{header, 4};  // past the version needed and the flags
    if (fields.u(2) != 0) return std::nullopt;  // stored
    // Steps over the time and date, which are compared only between the two headers.
    fields.u(4);
    const auto crc = fields.u(4);
    const auto size = fields.u(4);
    // A stored entry has equal compressed and uncompressed sizes.
    if (fields.u(4) != size) return std::nullopt;
    const auto name_length = fields.u(2);
    if (fields.u(2) != 0) return std::nullopt;
    const auto name = local.take(name_length);
    auto data = local.take(size);
    if (local.failed || crc32(data) != crc) return std::nullopt;

    if (directory.u(4) != 0x02014b50) return std::nullopt;
    // The directory record has a "version made by" field before the shared 26 bytes; its value is
    // not checked.
    directory.u(2);
    // After the shared fields come the extra field length, which those 26 bytes already include,
    // and then three zeros for comment length, disk and internal attributes, the file mode, the
    // header offset and the name.
    if (directory.take(26) != header || directory.u(2) != 0 || directory.u(2) != 0 || directory.u(2) != 0 ||
        directory.u(4) != 0100644u << 16 || directory.u(4) != offset || directory.take(name_length) != name)
      return std::nullopt;
    entries.push_back({std::string(name.begin(), name.end()), std::move(data)});
  }
  // The last entry must end where the directory begins, so stray bytes between the two are also
  // refused.
  if (local.at != zip.size() - 22 - directory_size || directory.failed || directory.at != zip.size() - 22)
    return std::nullopt;
  return entries;
}

// "fig-kiwi", the version, the schema as given and the kiwi data inflated from its zstd frame.
bool container_holds(const Bytes& canvas, const FigFileParts& parts) {
  Reader in{canvas};
  const auto magic = in.take(8);
  if (std::string(magic.begin(), magic.end()) != "fig-kiwi") return false;
  if (in.u(4) != parts.fig_kiwi_version.value_or(kDefaultFigKiwiVersion)) return false;
  if (in.take(in.u(4)) != parts.schema_deflated) return false;
  const auto frame = in.take(in.u(4));
  if (in.failed || in.at != canvas.size()) return false;
  // zstd reports an unknown size or a bad frame as a huge special value, which cannot equal a real
  // data size, so those cases fail here too.
  if (ZSTD_getFrameContentSize(frame.data(), frame.size()) != parts.kiwi_data.size()) return false;
  // The spare byte keeps the buffer non-empty when there is no kiwi data, and lets a frame that
  // yields one byte too many be seen as a difference.
  Bytes kiwi(parts.kiwi_data.size() + 1);
  const auto inflated = ZSTD_decompress(kiwi.data(), kiwi.size(), frame.data(), frame.size());
  if (ZSTD_isError(inflated)) return false;
  kiwi.resize(inflated);
  return kiwi == parts.kiwi_data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input{{data, size}};
  FigFileParts parts;
  // Only the lowest bit of the first byte counts: 2 leaves the version unset so the default
  // applies, while 3 takes the next four bytes as the version.
  if (input.number(1) & 1) parts.fig_kiwi_version = static_cast<std::uint32_t>(input.number(4));
  parts.schema_deflated = input.chunk(2);
  parts.kiwi_data = input.chunk(2);
  parts.thumbnail_png = input.chunk(2);
  const auto meta = input.chunk(2);
  parts.meta_json.assign(meta.begin(), meta.end());
  // Each pass consumes at least the name's length byte, so the loop ends.
  while (!input.rest.empty()) {
    const auto name = input.chunk(1);
    parts.images.push_back({std::string(name.begin(), name.end()), input.chunk(2)});
  }

  const auto archive = build_fig_file(parts);
  // The one refusal accepted is for an image with an empty name. Names come from a one-byte length
  // and so stay within 255 bytes, far below the writer's upper limit.
  if (!archive) {
    bool unnamed = false;
    for (const auto& image : parts.images) unnamed = unnamed || image.name.empty();
    if (!unnamed || !archive.error().starts_with("invalid ZIP entry name")) __builtin_trap();
    return 0;
  }
  const auto entries = read_archive(archive.value());
  if (!entries || entries->size() != 3 + parts.images.size()) __builtin_trap();
  const auto& read = *entries;
  if (read[0].name != "canvas.fig" || !container_holds(read[0].data, parts)) __builtin_trap();
  if (read[1].name != "thumbnail.png" || read[1].data != parts.thumbnail_png) __builtin_trap();
  if (read[2].name != "meta.json" || read[2].data != text_bytes(parts.meta_json)) __builtin_trap();
  // The three fixed entries come first, so image i is entry 3 + i.
  for (std::size_t i = 0; i < parts.images.size(); ++i)
    if (read[3 + i].name != parts.images[i].name || read[3 + i].data != parts.images[i].data) __builtin_trap();
  return 0;
}
