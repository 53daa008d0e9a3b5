/*
 * Turns a suggested name into a plain file name, then tries numbered variants of it until one is
 * free in the folder.
 */
#include "shell/download_names.hpp"

#include <glib.h>

namespace brivel {

namespace fs = std::filesystem;

std::string download_file_name(std::string_view suggested) {
  // Both separators count, so "a\b.fig" becomes "b.fig" on this platform too.
  if (const auto slash = suggested.find_last_of("/\\"); slash != std::string_view::npos) suggested.remove_prefix(slash + 1);
  std::string name;
  for (const char c : suggested) {
    // The cast keeps bytes of multi-byte UTF-8 characters, which are negative where char is
    // signed.
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) name += c;
  }
  const auto first = name.find_first_not_of(". \t");
  name = first == std::string::npos ? "" : name.substr(first);
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  return name.empty() ? "download" : name;
}

fs::path free_download_path(const fs::path& folder, std::string_view suggested) {
  const std::string name = download_file_name(suggested);
  const auto dot = name.rfind('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  // "Poster.fig" splits into "Poster" and ".fig", giving "Poster (2).fig"; "README" has no
  // extension, giving "README (2)".
  const std::string extension = stem.size() == name.size() ? "" : name.substr(dot);
  fs::path candidate = folder / name;
  std::error_code error;
  // symlink_status does not follow links, so a dangling link also counts as a taken name.
  for (int copy = 2; fs::exists(fs::symlink_status(candidate, error)); ++copy)
    candidate = folder / (stem + " (" + std::to_string(copy) + ")" + extension);
  return candidate;
}

fs::path download_folder() {
  if (const char* xdg = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD)) return xdg;
  return fs::path(g_get_home_dir()) / "Downloads";
}

}  // namespace brivel
