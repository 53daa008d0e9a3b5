// The file-system plugin's run-time allowance: single files the page may read and write whatever
// the build-time scopes say (documents named on the command line, later the dialogs' picks). The
// file-system plugin consults `is_allowed` when it arrives; until then the set only grows.
#pragma once

#include <filesystem>
#include <mutex>
#include <set>
#include <string>

#include "lib/result.hpp"

namespace brivel {

class FsScope {
 public:
  // Grants one file, by its absolute path. Never withdrawn during the process's life.
  Result<std::monostate, std::string> allow_file(const std::filesystem::path& file);
  bool is_allowed(const std::filesystem::path& file) const;

 private:
  mutable std::mutex mutex_;
  std::set<std::filesystem::path> files_;
};

}  // namespace brivel
