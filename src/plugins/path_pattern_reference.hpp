// The path pattern matcher as first written, trying every length for each star in turn. Its time
// grows exponentially with the stars, so only the tests and the fuzz target run it, on short inputs,
// to hold the linear matcher to the same answers.
#pragma once

#include <glib.h>

#include <string_view>

namespace brivel::testing_support {

inline bool reference_wildcard_may_take(std::string_view path, std::size_t at) {
  return !(path[at] == '.' && (at == 0 || path[at - 1] == '/'));
}

inline bool reference_match_from(std::string_view pattern, std::size_t p, std::string_view path, std::size_t t) {
  while (p < pattern.size()) {
    const char c = pattern[p];
    if (c == '*') {
      const bool spans = p + 1 < pattern.size() && pattern[p + 1] == '*';
      const std::size_t next = p + (spans ? 2 : 1);
      for (std::size_t end = t;; ++end) {
        if (reference_match_from(pattern, next, path, end)) return true;
        if (end == path.size() || !reference_wildcard_may_take(path, end) || (!spans && path[end] == '/'))
          return false;
      }
    }
    if (t == path.size()) return pattern.substr(p) == "/**";
    if (c == '?') {
      if (path[t] == '/' || !reference_wildcard_may_take(path, t)) return false;
    } else {
      const char literal = c == '\\' && p + 1 < pattern.size() ? pattern[++p] : c;
      if (g_ascii_tolower(literal) != g_ascii_tolower(path[t])) return false;
    }
    ++p;
    ++t;
  }
  return t == path.size();
}

inline bool reference_path_pattern_match(std::string_view pattern, std::string_view path) {
  return reference_match_from(pattern, 0, path, 0);
}

}  // namespace brivel::testing_support
