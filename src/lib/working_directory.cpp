/*
 * Wraps getcwd so that callers choose their own fallback.
 */
#include "lib/working_directory.hpp"

#include <unistd.h>

#include <memory>

namespace brivel {

std::optional<std::string> current_directory() {
  // Given a null buffer and size 0, glibc allocates as much as the path needs, and the result must
  // be released with free.
  std::unique_ptr<char, decltype(&free)> path(getcwd(nullptr, 0), &free);
  if (!path) return std::nullopt;
  return std::string(path.get());
}

}  // namespace brivel
