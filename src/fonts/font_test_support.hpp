// Test support: font files made from Debian's DejaVu fonts with chosen weights and slant bits, in a temporary
// folder that a private fontconfig configuration reads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace brivel::fonts::testing_support {

inline const std::filesystem::path kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path);

struct Os2Patch {
  std::optional<std::uint16_t> weight;
  std::optional<std::uint16_t> set_fs_selection_bits;
};

// A copy of `font` with its OS/2 weight class and selection bits changed (checksums are not fixed; FreeType and
// fontconfig do not verify them).
std::vector<std::uint8_t> patch_os2(std::vector<std::uint8_t> font, const Os2Patch& patch);

// A temporary font folder with its own fontconfig configuration, selected through FONTCONFIG_FILE for the
// object's life.
class FontFolder {
 public:
  FontFolder();
  ~FontFolder();
  FontFolder(const FontFolder&) = delete;
  FontFolder& operator=(const FontFolder&) = delete;

  std::filesystem::path add(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

 private:
  std::filesystem::path root_;
  std::optional<std::string> previous_config_;
};

}  // namespace brivel::fonts::testing_support
