/*
 * Walks a colon-separated list of directories from left to right and returns the first path that
 * passes the file checks.
 */
#include "core/executable_search.hpp"

#include <sys/stat.h>
#include <unistd.h>

namespace brivel {

std::optional<std::string> find_executable_on_search_path(std::string_view program, std::string_view search_path) {
  while (!search_path.empty()) {
    const auto colon = search_path.find(':');
    const auto directory = search_path.substr(0, colon);
    // Drops the entry just read: "/a::/b" yields "/a", an empty entry, then "/b".
    search_path = colon == std::string_view::npos ? std::string_view() : search_path.substr(colon + 1);
    if (directory.empty()) continue;
    std::string candidate = std::string(directory) + "/" + std::string(program);
    struct stat info {};
    // The regular-file test is needed because directories usually carry execute permission too.
    if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return std::nullopt;
}

bool executable_on_search_path(std::string_view program, std::string_view search_path) {
  return find_executable_on_search_path(program, search_path).has_value();
}

}  // namespace brivel
