/*
 * Decodes percent escapes and repairs invalid UTF-8, each in one pass over the input.
 */
#include "core/text_encoding.hpp"

#include <glib.h>

namespace brivel {

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text, so "%2" is copied unchanged.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = g_ascii_xdigit_value(text[i + 1]);
      const int low = g_ascii_xdigit_value(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

std::string utf8_lossy(std::string_view bytes) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    const gchar* end = nullptr;
    if (g_utf8_validate_len(bytes.data(), bytes.size(), &end)) {
      out.append(bytes);
      break;
    }
    const auto valid = static_cast<std::size_t>(end - bytes.data());
    out.append(bytes.substr(0, valid));
    out.append(kReplacement);
    // Skips the valid part and one bad byte, then validates again. "a\xFF" followed by "b" gives
    // "a", U+FFFD, "b"; the step of at least one byte guarantees an end.
    bytes.remove_prefix(valid + 1);
  }
  return out;
}

}  // namespace brivel
