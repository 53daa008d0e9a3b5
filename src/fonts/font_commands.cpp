/*
 * Turns exceptions from the blocking font functions into ordinary results: a failed listing
 * becomes an empty list, a failed load an error text.
 */
#include "font_commands.hpp"

#include <exception>

namespace brivel::fonts {

std::vector<FontFamily> FontListCache::list(const Enumerator& enumerate) {
  {
    // This lock ends before the enumeration starts, so a slow enumeration does not hold up other
    // callers.
    std::lock_guard lock(mutex_);
    if (families_) return *families_;
  }
  std::vector<FontFamily> result;
  try {
    result = enumerate();
  } catch (...) {
    result.clear();
  }
  std::lock_guard lock(mutex_);
  // A caller that finishes second leaves the stored list alone but still returns its own result.
  if (!families_) families_ = result;
  return result;
}

std::vector<FontFamily> list_system_fonts() {
  static FontListCache cache;
  return cache.list(enumerate_system_fonts);
}

FontBytes load_system_font(const std::string& family, const std::string& style,
                           const std::function<FontBytes(const std::string&, const std::string&)>& load) {
  try {
    return load(family, style);
  } catch (const std::exception& error) {
    return {std::nullopt, std::string{"Font load task failed: "} + error.what()};
  } catch (...) {
    return {std::nullopt, "Font load task failed: unknown error"};
  }
}

}  // namespace brivel::fonts
