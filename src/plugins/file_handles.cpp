/*
 * Keeps a table from numeric ids to open read-only descriptors. Each operation on an id takes the
 * mutex, looks the descriptor up and makes its system call with the mutex still held, so a close
 * on another thread cannot free a descriptor in the middle of a read. The file position belongs to
 * the descriptor, which is why a seek affects the reads that follow it.
 */
#include "plugins/file_handles.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace brivel {

namespace {

// 12 s and 345678901 ns give 12345; the rest of the nanoseconds is cut off.
std::int64_t milliseconds(const struct timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
}

std::string unknown(std::uint32_t id) {
  return "no open file with id " + std::to_string(id);
}

std::string system_error(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

// `mode` keeps the permission bits without the file type, so 0100644 becomes 0644, written to JSON
// as 420. `readonly` means that no write bit is set for owner, group or others; it does not ask
// whether this process may write.
nlohmann::json stat_record(const struct stat& info) {
  return {{"isFile", S_ISREG(info.st_mode)},
          {"isDirectory", S_ISDIR(info.st_mode)},
          {"isSymlink", S_ISLNK(info.st_mode)},
          {"size", info.st_size},
          {"mtime", milliseconds(info.st_mtim)},
          {"atime", milliseconds(info.st_atim)},
          {"mode", info.st_mode & 07777},
          {"readonly", (info.st_mode & 0222) == 0}};
}

// Takes no lock, so no other thread may still be using the table.
FileHandles::~FileHandles() {
  for (const auto& [id, fd] : files_) ::close(fd);
}

int FileHandles::descriptor(std::uint32_t id) const {
  const auto found = files_.find(id);
  return found == files_.end() ? -1 : found->second;
}

Result<std::uint32_t, std::string> FileHandles::open(const std::filesystem::path& path) {
  // The file is opened before the lock is taken, so a slow open does not hold up other handles.
  // O_CLOEXEC keeps the descriptor out of programs the process starts.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Err(system_error(("cannot open " + path.string()).c_str()));
  std::lock_guard lock(mutex_);
  const std::uint32_t id = next_id_++;
  files_[id] = fd;
  return id;
}

Result<nlohmann::json, std::string> FileHandles::stat(std::uint32_t id) {
  std::lock_guard lock(mutex_);
  const int fd = descriptor(id);
  if (fd < 0) return Err(unknown(id));
  struct stat info {};
  if (fstat(fd, &info) != 0) return Err(system_error("fstat"));
  return stat_record(info);
}

Result<std::uint64_t, std::string> FileHandles::seek(std::uint32_t id, std::int64_t offset, SeekOrigin origin) {
  std::lock_guard lock(mutex_);
  const int fd = descriptor(id);
  if (fd < 0) return Err(unknown(id));
  const int whence = origin == SeekOrigin::Start ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
  // A position past the end is accepted, and a read there returns no bytes; one before the start
  // is an error.
  const off_t position = lseek(fd, static_cast<off_t>(offset), whence);
  if (position < 0) return Err(system_error("seek"));
  return static_cast<std::uint64_t>(position);
}

Result<std::vector<std::uint8_t>, std::string> FileHandles::read(std::uint32_t id, std::uint64_t length) {
  std::lock_guard lock(mutex_);
  const int fd = descriptor(id);
  if (fd < 0) return Err(unknown(id));
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min<std::uint64_t>(length, kMaxRead)));
  std::size_t filled = 0;
  // A single ::read may return fewer bytes than asked, so the loop goes on until the buffer is
  // full or the file ends. Asking for 100 with 5 left reads 5, then 0, and the buffer shrinks to
  // 5.
  while (filled < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Err(system_error("read"));
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

Result<std::monostate, std::string> FileHandles::close(std::uint32_t id) {
  std::lock_guard lock(mutex_);
  const int fd = descriptor(id);
  if (fd < 0) return Err(unknown(id));
  files_.erase(id);
  ::close(fd);
  return std::monostate{};
}

}  // namespace brivel
