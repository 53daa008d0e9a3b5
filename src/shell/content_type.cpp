/*
 * Picks a type by comparing the lowercased extension of the last path segment with a fixed table.
 * A name with no dot or an unknown extension falls back to application/octet-stream.
 */
#include "shell/content_type.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace brivel {

std::string_view content_type_for(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kTypes{{
      {"html", "text/html; charset=utf-8"},
      {"js", "text/javascript; charset=utf-8"},
      {"mjs", "text/javascript; charset=utf-8"},
      {"css", "text/css; charset=utf-8"},
      {"wasm", "application/wasm"},
      {"json", "application/json"},
      {"webmanifest", "application/manifest+json"},
      {"png", "image/png"},
      {"ico", "image/x-icon"},
      {"svg", "image/svg+xml"},
      {"ttf", "font/ttf"},
      {"otf", "font/otf"},
      {"woff2", "font/woff2"},
      {"md", "text/markdown; charset=utf-8"},
  }};
  // Folders are cut off first, so that a dot in a folder name is not taken for an extension:
  // "/dir.js/file" leaves "file", which has none.
  const auto slash = path.rfind('/');
  const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return "application/octet-stream";
  std::string extension(name.substr(dot + 1));
  // The lambda takes unsigned char because std::tolower is undefined for negative char values.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [known, type] : kTypes)
    if (known == extension) return type;
  return "application/octet-stream";
}

}  // namespace brivel
