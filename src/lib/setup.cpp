/*
 * Queues the documents before installing the menu; only the menu can make the step fail.
 */
#include "lib/setup.hpp"

#include "lib/open_file_queue.hpp"
#include "lib/working_directory.hpp"
#include "menu/app_menu.hpp"

namespace brivel {

Result<std::monostate, std::string> run_setup(AppHandle& app, const std::vector<std::string>& argv) {
  const std::string cwd = current_directory().value_or(".");
  // An empty argv has no program name to skip, and begin() + 1 would then be out of range.
  const std::vector<std::string> args(argv.empty() ? argv.end() : argv.begin() + 1, argv.end());
  queue_open_paths(app, open_paths_from_args(args, cwd));
  return install_app_menu(app, {});
}

}  // namespace brivel
