/*
 * Writes the bytes to a temporary file beside the target, flushes and closes it, then renames it
 * into place, so opening the target gives either the old contents or the new. Write, flush and
 * rename go through the caller's FileWriteOps table; the other system calls are made directly.
 * Each step reports failure through errno, which has to be read before a later call can change it.
 */
#include "plugins/atomic_write.hpp"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace brivel {

namespace fs = std::filesystem;

namespace {

std::string failure(const fs::path& target, const char* step, int error) {
  return "failed to write " + target.string() + ": " + step + ": " + std::strerror(error);
}

// A fresh hidden name beside the target, created exclusively so nothing else is overwritten.
int create_temporary(const fs::path& target, mode_t mode, fs::path& temporary) {
  // Only a name already taken draws another suffix; any other error ends the loop, since a new
  // name would not cure it.
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", g_random_int());
    // For a.fig this gives a name like .a.fig.0012ab34.tmp; the same folder keeps the rename
    // within one file system.
    temporary = target.parent_path() / ("." + target.filename().string() + "." + suffix + ".tmp");
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool write_all(const FileWriteOps& ops, int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ops.write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write of 0 bytes sets no errno, so one is supplied for the message.
      if (written == 0) errno = EIO;
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

// Flushes the folder entry the rename changed. Failure is ignored because the new file is already
// in place.
void sync_directory(const fs::path& directory) {
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

const FileWriteOps& system_file_write_ops() {
  static const FileWriteOps ops{::write, ::fsync, ::rename};
  return ops;
}

Result<std::monostate, std::string> write_file_atomically(const fs::path& target, std::span<const std::uint8_t> bytes,
                                                          const FileWriteOps& ops) {
  struct stat existing {};
  const bool exists = stat(target.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) return Err("failed to write " + target.string() + ": not a regular file");

  fs::path temporary;
  const int fd = create_temporary(target, exists ? (existing.st_mode & 07777) : 0666, temporary);
  if (fd < 0) return Err(failure(target, "cannot create a temporary file beside it", errno));
  if (exists) {
    // The new file takes the old one's place: same mode and, where allowed, the same owner.
    fchmod(fd, existing.st_mode & 07777);
    [[maybe_unused]] const int owner_kept = fchown(fd, existing.st_uid, existing.st_gid);
  }

  const auto abandon = [&](const char* step, int error) -> Result<std::monostate, std::string> {
    unlink(temporary.c_str());
    return Err(failure(target, step, error));
  };
  const char* step = !write_all(ops, fd, bytes) ? "write" : ops.fsync(fd) != 0 ? "flush" : nullptr;
  if (step) {
    // Saved first, because close may overwrite errno.
    const int error = errno;
    close(fd);
    return abandon(step, error);
  }
  if (close(fd) != 0) return abandon("close", errno);
  if (ops.rename(temporary.c_str(), target.c_str()) != 0) return abandon("rename", errno);
  sync_directory(target.parent_path());
  return std::monostate{};
}

}  // namespace brivel
