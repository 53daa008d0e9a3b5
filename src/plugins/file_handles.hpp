// Read-only file handles for partial reads (the recent-file thumbnails read a few ranges of a large
// document). A handle is a number the page holds until it closes it; every handle is closed when
// the table goes.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/result.hpp"

namespace brivel {

// Size, times in milliseconds since the epoch, kind and permission bits of a file.
nlohmann::json stat_record(const struct stat& info);

enum class SeekOrigin { Start, Current, End };

class FileHandles {
 public:
  // One read is never larger than this, whatever the page asks.
  static constexpr std::size_t kMaxRead = 64 * 1024 * 1024;

  FileHandles() = default;
  FileHandles(const FileHandles&) = delete;
  FileHandles& operator=(const FileHandles&) = delete;
  ~FileHandles();

  Result<std::uint32_t, std::string> open(const std::filesystem::path& path);
  Result<nlohmann::json, std::string> stat(std::uint32_t id);
  Result<std::uint64_t, std::string> seek(std::uint32_t id, std::int64_t offset, SeekOrigin origin);
  // Up to `length` bytes from the current position; fewer at the end of the file.
  Result<std::vector<std::uint8_t>, std::string> read(std::uint32_t id, std::uint64_t length);
  Result<std::monostate, std::string> close(std::uint32_t id);

 private:
  int descriptor(std::uint32_t id) const;  // -1 when unknown; call with the mutex held

  mutable std::mutex mutex_;
  std::map<std::uint32_t, int> files_;
  std::uint32_t next_id_ = 1;
};

}  // namespace brivel
