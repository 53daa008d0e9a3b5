// Documents handed to the host on the command line or by later launches wait here until the page
// takes them with `take_pending_open`.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace brivel {

struct PendingOpenFile {
  std::string path;  // canonical, absolute, UTF-8 (invalid bytes as U+FFFD)
  bool operator==(const PendingOpenFile&) const = default;
};
void to_json(nlohmann::json& out, const PendingOpenFile& file);

// The queue. Its mutex is held only to append or take, never while notifying; an exception cannot
// leave it locked or half-written (std::lock_guard, vector range insert), so there is no poisoned state.
class PendingOpen {
 public:
  void append(std::vector<PendingOpenFile> files);
  std::vector<PendingOpenFile> take();

 private:
  std::mutex mutex_;
  std::vector<PendingOpenFile> files_;
};

}  // namespace brivel
