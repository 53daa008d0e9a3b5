// The file-system plugin's run-time allowance: files and folders the page may use whatever the
// build-time scopes say — documents named on the command line, files and folders picked in the
// dialogs. Paths are kept absolute with their links resolved; a folder admits everything below it.
#pragma once

#include <filesystem>
#include <mutex>
#include <set>
#include <string>

#include "core/result.hpp"

namespace brivel {

class FsScope {
 public:
  // Grants one file, by its absolute path. Never withdrawn during the process's life.
  Result<std::monostate, std::string> allow_file(const std::filesystem::path& file);
  // Grants a folder and everything below it.
  Result<std::monostate, std::string> allow_directory(const std::filesystem::path& directory);
  bool is_allowed(const std::filesystem::path& file) const;

 private:
  mutable std::mutex mutex_;
  std::set<std::filesystem::path> files_;
  std::set<std::filesystem::path> directories_;
};

// The absolute path with `..` and links resolved as far as the path exists.
std::filesystem::path resolved_path(const std::filesystem::path& path);

}  // namespace brivel
