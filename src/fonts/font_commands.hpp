// The bodies of the commands `list_system_fonts` and `load_system_font`. Both block: the command handler runs
// them on its worker pool. Neither throws.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "font_family.hpp"
#include "system_fonts.hpp"

namespace brivel::fonts {

// A list that is set once, by the first enumeration to finish, and then answered for the life of the process.
// Concurrent first callers may each enumerate; later ones only read.
class FontListCache {
 public:
  using Enumerator = std::function<std::vector<FontFamily>()>;

  // The cached list, or the enumeration's result (stored unless another caller stored first). An enumeration
  // that throws gives an empty list, which is stored like any other.
  std::vector<FontFamily> list(const Enumerator& enumerate);

 private:
  std::mutex mutex_;
  std::optional<std::vector<FontFamily>> families_;
};

// `list_system_fonts`: the process-wide cached enumeration.
std::vector<FontFamily> list_system_fonts();

// `load_system_font`: the file bytes, or one of the three error texts. `load` is the blocking loader; a throw
// from it becomes "Font load task failed: <what>".
FontBytes load_system_font(const std::string& family, const std::string& style,
                           const std::function<FontBytes(const std::string&, const std::string&)>& load =
                               load_system_font_blocking);

}  // namespace brivel::fonts
