/*
 * Keeps granted files and folders behind one mutex; grants and lookups both go through
 * resolved_path, so a link and its target compare as the same path.
 */
#include "plugins/fs_scope.hpp"

namespace brivel {

namespace fs = std::filesystem;

fs::path resolved_path(const fs::path& path) {
  std::error_code error;
  auto resolved = fs::weakly_canonical(path, error);
  // When resolution fails, as with links that form a loop, the dots are folded without looking at
  // the disk.
  return error ? path.lexically_normal() : resolved;
}

Result<std::monostate, std::string> FsScope::allow_file(const fs::path& file) {
  if (!file.is_absolute()) return Err("not an absolute path: " + file.string());
  std::lock_guard lock(mutex_);
  files_.insert(resolved_path(file));
  return std::monostate{};
}

Result<std::monostate, std::string> FsScope::allow_directory(const fs::path& directory) {
  if (!directory.is_absolute()) return Err("not an absolute path: " + directory.string());
  std::lock_guard lock(mutex_);
  directories_.insert(resolved_path(directory));
  return std::monostate{};
}

bool FsScope::is_allowed(const fs::path& file) const {
  const fs::path path = resolved_path(file);
  std::lock_guard lock(mutex_);
  if (files_.contains(path)) return true;
  // For /a/b/c this tries /a/b/c, /a/b and /a, then stops at the root, whose parent is itself and
  // would never end the loop.
  for (fs::path folder = path; folder.has_relative_path(); folder = folder.parent_path())
    if (directories_.contains(folder)) return true;
  return false;
}

}  // namespace brivel
