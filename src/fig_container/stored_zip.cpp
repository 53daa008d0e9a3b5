/*
 * Checks counts, names and total size first, then passes once over the entries. Each pass appends
 * the local header, name and data to the output and the matching directory record to a second
 * buffer. That buffer is added after the last entry, followed by the end record that says where it
 * starts. Both kinds of header get their common fields from one function, which keeps them
 * identical.
 */
#include "fig_container/stored_zip.hpp"

#include <array>
#include <limits>

#include "fig_container/little_endian.hpp"

namespace brivel {
namespace {

constexpr std::uint16_t kVersionNeeded = 10;           // 1.0: stored entries only
constexpr std::uint16_t kVersionMadeBy = (3 << 8) | 20;  // Unix, 2.0: the external attributes hold a mode
// Tells readers that the name is UTF-8; set only when a name has bytes outside ASCII.
constexpr std::uint16_t kUtf8NameFlag = 1 << 11;
constexpr std::uint16_t kDosTime = 0x0000;
// Month and day count from 1, so an all-zero date would not be valid: 1 << 5 | 1 is 0x0021.
constexpr std::uint16_t kDosDate = 0x0021;  // 1980-01-01
constexpr std::uint32_t kRegularFile0644 = 0100644u << 16;

// Entry n of the table is the result of eight bit steps on n, so each data byte costs one lookup.
// The table is built on the first call and then reused. Empty data gives 0.
std::uint32_t crc32(std::span<const std::uint8_t> data) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const auto byte : data) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

bool is_ascii(const std::string& text) {
  // The loop variable is unsigned because a plain char may be signed, and bytes from 0x80 up would
  // then compare as negative.
  for (const unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

// The fields a local header and its central directory record share, from "version needed" on.
void append_common(std::vector<std::uint8_t>& out, const ZipEntry& entry, std::uint32_t crc) {
  append_u16(out, kVersionNeeded);
  append_u16(out, is_ascii(entry.name) ? 0 : kUtf8NameFlag);
  append_u16(out, 0);  // stored
  append_u16(out, kDosTime);
  append_u16(out, kDosDate);
  append_u32(out, crc);
  // The compressed and uncompressed sizes are the same because nothing is compressed.
  append_u32(out, static_cast<std::uint32_t>(entry.data.size()));
  append_u32(out, static_cast<std::uint32_t>(entry.data.size()));
  append_u16(out, static_cast<std::uint16_t>(entry.name.size()));
  append_u16(out, 0);  // no extra field
}

}  // namespace

Result<std::vector<std::uint8_t>, std::string> stored_zip(std::span<const ZipEntry> entries) {
  constexpr std::uint64_t limit = std::numeric_limits<std::uint32_t>::max();
  if (entries.size() >= 0xFFFF) return Err(std::string("too many entries for a ZIP archive"));
  // Starts with the 22-byte end record. Each entry adds a 30-byte local header, a 46-byte
  // directory record, its name twice and its data: one entry with a 10-byte name and 100 bytes of
  // data totals 218.
  std::uint64_t total = 22;
  for (const auto& entry : entries) {
    if (entry.name.empty() || entry.name.size() > 0xFFFF) return Err("invalid ZIP entry name: " + entry.name);
    total += 30 + 46 + 2 * entry.name.size() + entry.data.size();
  }
  // Passing this check is what lets the offsets and sizes below be cast to 32 bits without loss.
  if (total >= limit) return Err(std::string("the archive would reach 4 GiB"));

  std::vector<std::uint8_t> out;
  out.reserve(total);
  std::vector<std::uint8_t> directory;
  for (const auto& entry : entries) {
    // Taken before the header is appended, since the directory record must point at the header's
    // signature.
    const auto offset = static_cast<std::uint32_t>(out.size());
    const auto crc = crc32(entry.data);
    append_u32(out, 0x04034b50);
    append_common(out, entry, crc);
    out.insert(out.end(), entry.name.begin(), entry.name.end());
    out.insert(out.end(), entry.data.begin(), entry.data.end());

    append_u32(directory, 0x02014b50);
    append_u16(directory, kVersionMadeBy);
    append_common(directory, entry, crc);
    append_u16(directory, 0);  // no comment
    append_u16(directory, 0);  // disk 0
    append_u16(directory, 0);  // no internal attributes
    append_u32(directory, kRegularFile0644);
    append_u32(directory, offset);
    directory.insert(directory.end(), entry.name.begin(), entry.name.end());
  }
  const auto directory_offset = static_cast<std::uint32_t>(out.size());
  out.insert(out.end(), directory.begin(), directory.end());
  append_u32(out, 0x06054b50);
  // The two zeros are the number of this disk and of the disk where the directory starts.
  append_u16(out, 0);
  append_u16(out, 0);
  // The count is written twice, for this disk and for the whole archive.
  append_u16(out, static_cast<std::uint16_t>(entries.size()));
  append_u16(out, static_cast<std::uint16_t>(entries.size()));
  append_u32(out, static_cast<std::uint32_t>(directory.size()));
  append_u32(out, directory_offset);
  append_u16(out, 0);  // no comment
  return out;
}

}  // namespace brivel
