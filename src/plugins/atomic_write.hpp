// Whole-file writes that never leave a half-written file: the bytes go to a new temporary file
// beside the target, are flushed to disk, and the temporary file is renamed over the target. On any
// failure the temporary file is removed and the old file stays as it was.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <variant>

#include "core/result.hpp"

namespace brivel {

// The system calls a write goes through; tests replace them to make a disk fill up or a rename fail.
struct FileWriteOps {
  ssize_t (*write)(int fd, const void* data, size_t size);
  int (*fsync)(int fd);
  int (*rename)(const char* from, const char* to);
};

const FileWriteOps& system_file_write_ops();

// `target` is absolute with its links resolved. A new file gets the usual mode (0666 less the umask);
// an existing one keeps its mode.
Result<std::monostate, std::string> write_file_atomically(const std::filesystem::path& target,
                                                          std::span<const std::uint8_t> bytes,
                                                          const FileWriteOps& ops = system_file_write_ops());

}  // namespace brivel
