#include "plugins/fs_scope.hpp"

namespace brivel {

Result<std::monostate, std::string> FsScope::allow_file(const std::filesystem::path& file) {
  if (!file.is_absolute()) return Err("not an absolute path: " + file.string());
  std::lock_guard lock(mutex_);
  files_.insert(file.lexically_normal());
  return std::monostate{};
}

bool FsScope::is_allowed(const std::filesystem::path& file) const {
  std::lock_guard lock(mutex_);
  return files_.contains(file.lexically_normal());
}

}  // namespace brivel
