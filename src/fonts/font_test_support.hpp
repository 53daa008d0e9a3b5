// Test support: font files made from Debian's DejaVu fonts with chosen weights and slant bits, in a temporary
// folder that a private fontconfig configuration reads.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace brivel::fonts::testing_support {

inline const std::filesystem::path kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Changes for a font's OS/2 table; an empty field keeps the font's own value.
struct Os2Patch {
  std::optional<std::uint16_t> weight;
  // Combined with the existing bits by OR, so a patch can set bits but not clear them.
  std::optional<std::uint16_t> set_fs_selection_bits;
};

// A temporary font folder with its own fontconfig configuration, selected through FONTCONFIG_FILE for the
// object's life.
class FontFolder {
 public:
  FontFolder();
  ~FontFolder();
  // A copy would remove the same folder and restore the environment a second time.
  FontFolder(const FontFolder&) = delete;
  FontFolder& operator=(const FontFolder&) = delete;

  std::filesystem::path add(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

 private:
  std::filesystem::path root_;
  // What FONTCONFIG_FILE held before; empty when it was not set, so the destructor knows whether
  // to restore or unset it.
  std::optional<std::string> previous_config_;
};

// Font files store numbers with the high byte first. The at() calls throw std::out_of_range on a
// truncated font.
inline std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t{b.at(at)} << 24) | (std::uint32_t{b.at(at + 1)} << 16) | (std::uint32_t{b.at(at + 2)} << 8) |
         b.at(at + 3);
}
inline std::uint16_t be16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>((b.at(at) << 8) | b.at(at + 1));
}
inline void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t value) {
  b.at(at) = static_cast<std::uint8_t>(value >> 8);
  b.at(at + 1) = static_cast<std::uint8_t>(value & 0xFF);
}

// A file that cannot be opened gives an empty vector, not an error.
inline std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A copy of `font` with its OS/2 weight class and selection bits changed (checksums are not fixed; FreeType and
// fontconfig do not verify them).
inline std::vector<std::uint8_t> patch_os2(std::vector<std::uint8_t> font, const Os2Patch& patch) {
  // The table count sits at byte 4. A 12-byte header is followed by 16-byte records of tag,
  // checksum, offset and length, so the second record starts at 28 and its offset field at 36.
  const std::uint16_t tables = be16(font, 4);
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t record = 12 + 16 * i;
    if (be32(font, record) != 0x4F532F32) continue;  // "OS/2"
    const std::size_t os2 = be32(font, record + 8);
    // Within the OS/2 table, the weight class is at offset 4 and the selection bits are at offset
    // 62.
    if (patch.weight) put16(font, os2 + 4, *patch.weight);
    if (patch.set_fs_selection_bits) put16(font, os2 + 62, be16(font, os2 + 62) | *patch.set_fs_selection_bits);
    return font;
  }
  throw std::runtime_error("font has no OS/2 table");
}

inline FontFolder::FontFolder() {
  std::random_device random;
  root_ = std::filesystem::temp_directory_path() / ("brivel-fonts-" + std::to_string(random()));
  std::filesystem::create_directories(root_ / "fonts");
  // The temporary stream closes at the end of this statement, so the file is complete before
  // fontconfig reads it. The cache directory lies under the same root and is removed with it.
  std::ofstream(root_ / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (root_ / "fonts").string()
                                      << "</dir><cachedir>" << (root_ / "cache").string()
                                      << "</cachedir></fontconfig>\n";
  // Copied into a string because the setenv below may invalidate the pointer that getenv returned.
  if (const char* previous = std::getenv("FONTCONFIG_FILE")) previous_config_ = previous;
  setenv("FONTCONFIG_FILE", (root_ / "fonts.conf").c_str(), 1);
}

inline FontFolder::~FontFolder() {
  if (previous_config_) {
    setenv("FONTCONFIG_FILE", previous_config_->c_str(), 1);
  } else {
    unsetenv("FONTCONFIG_FILE");
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

inline std::filesystem::path FontFolder::add(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
  const auto path = root_ / "fonts" / name;
  // The stream closes on return, so the bytes are on file before the caller uses the path.
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace brivel::fonts::testing_support
