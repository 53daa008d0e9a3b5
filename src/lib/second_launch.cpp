/*
 * Sends a later launch's arguments through the same filter and queue as the first launch's.
 */
#include "lib/second_launch.hpp"

#include "lib/open_file_queue.hpp"

namespace brivel {

void handle_second_launch(AppHandle& app, const std::vector<std::string>& argv, const std::string& cwd) {
  queue_open_paths(app, open_paths_from_args(argv, cwd));
}

}  // namespace brivel
