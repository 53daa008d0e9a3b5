// Helpers for the plugin tests: a temporary folder that is removed afterwards, file contents, and
// running a command of the registry to its answer.
#pragma once

#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "core/app_handle.hpp"
#include "core/command_registry.hpp"

namespace brivel::testing_support {

class TemporaryFolder {
 public:
  TemporaryFolder() {
    g_autofree char* made = g_dir_make_tmp("brivel-plugins-XXXXXX", nullptr);
    path_ = std::filesystem::canonical(made);
  }
  ~TemporaryFolder() {
    std::error_code error;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void write_text(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Dispatches on this thread and runs the default main loop until the answer arrives.
inline CommandResult call(const CommandRegistry& registry, AppHandle& app, std::string_view name,
                          nlohmann::json args = nlohmann::json::object()) {
  std::optional<CommandResult> answer;
  registry.dispatch(name, std::move(args), app, [&](CommandResult result) { answer.emplace(std::move(result)); });
  while (!answer) g_main_context_iteration(nullptr, TRUE);
  return std::move(*answer);
}

// Runs the default main loop until `done` holds or about `seconds` have passed.
template <class Done>
bool iterate_until(Done done, int seconds = 20) {
  const gint64 end = g_get_monotonic_time() + seconds * G_USEC_PER_SEC;
  while (!done() && g_get_monotonic_time() < end)
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(5000);
  return done();
}

}  // namespace brivel::testing_support
