// Watches paths for outside changes on the user-interface thread. Changes are gathered until the
// path has been quiet for the watch's delay, then reported once: a file that still exists as a
// modification, one that is gone as a removal. A file is watched through its folder, so an atomic
// replace (a new file renamed over it) is seen and reported as one modification.
#pragma once

#include <gio/gio.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/result.hpp"

namespace brivel {

// {"paths": [path], "type": {"modify": {"kind": "any"}}} or {"remove": ...} for the watched path.
using WatchNotify = std::function<void(const nlohmann::json& event)>;

class FileWatchers {
 public:
  FileWatchers();
  FileWatchers(const FileWatchers&) = delete;
  FileWatchers& operator=(const FileWatchers&) = delete;
  ~FileWatchers();

  Result<std::uint32_t, std::string> watch(const std::filesystem::path& path, std::chrono::milliseconds delay,
                                           WatchNotify notify);
  bool unwatch(std::uint32_t id);

  struct Watch;

 private:
  std::map<std::uint32_t, std::unique_ptr<Watch>> watches_;
  std::uint32_t next_id_ = 1;
};

}  // namespace brivel
