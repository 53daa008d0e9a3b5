/*
 * Keeps a mutex-guarded list of files that `append` extends in order and `take` empties.
 */
#include "core/pending_open.hpp"

#include <iterator>
#include <utility>

namespace brivel {

void to_json(nlohmann::json& out, const PendingOpenFile& file) {
  out = {{"path", file.path}};
}

void PendingOpen::append(std::vector<PendingOpenFile> files) {
  std::lock_guard lock(mutex_);
  files_.insert(files_.end(), std::make_move_iterator(files.begin()), std::make_move_iterator(files.end()));
}

std::vector<PendingOpenFile> PendingOpen::take() {
  std::lock_guard lock(mutex_);
  // Swapping in an empty list under the lock hands each file out once.
  return std::exchange(files_, {});
}

}  // namespace brivel
