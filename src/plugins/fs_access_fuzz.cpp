// The file-system plugin's path resolution on any request, in a home folder with documents, hidden
// folders and links into them. The first byte picks the command, the second the base folder and
// whether a last link is kept; the rest is the path. An admitted path must be absolute and fully
// resolved, and under a scope of "**" alone no name on it may begin with "."; a refusal says why.
#include <glib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "plugins/fs_access.hpp"

namespace {

using namespace brivel;
namespace fs = std::filesystem;

struct Command {
  const char* key;
  bool everywhere_only;  // the scope is "**" alone
};

constexpr Command kCommands[] = {{"plugin:fs|read_file", false}, {"plugin:fs|read_text_file", false},
                                 {"plugin:fs|write_file", false}, {"plugin:fs|exists", false},
                                 {"plugin:fs|mkdir", false},      {"plugin:fs|remove", false},
                                 {"plugin:fs|watch", true},       {"plugin:fs|stat", true}};

constexpr const char* kBases[] = {nullptr, "AppLocalData", "LocalData", "Home", "Runtime", "Elsewhere"};

struct Fixture {
  fs::path root;
  PathVariables variables;
  PermissionPolicy policy = make_permission_policy();
  FsScope granted;

  Fixture() {
    g_autofree char* made = g_dir_make_tmp("brivel-fuzz-XXXXXX", nullptr);
    root = fs::canonical(made);
    const fs::path home = root / "home";
    variables = {home.string(), (home / ".local/share").string(), (home / ".local/share/app.brivel.design").string(),
                 std::nullopt};
    fs::create_directories(home / "Designs");
    fs::create_directories(home / ".secret");
    fs::create_directories(variables.app_local_data);
    std::ofstream(home / "Designs/poster.fig") << "x";
    std::ofstream(home / ".secret/keys.fig") << "x";
    fs::create_symlink(home / ".secret/keys.fig", home / "Designs/shortcut.fig");
    fs::create_symlink(home / ".secret", home / "Designs/secret-folder");
    fs::create_symlink("loop", home / "Designs/loop");
  }
  ~Fixture() {
    std::error_code error;
    fs::remove_all(root, error);
  }
};

bool has_hidden_name(const fs::path& path) {
  for (const auto& name : path)
    if (name.native().starts_with('.')) return true;
  return false;
}

bool has_dot_name(const fs::path& path) {
  for (const auto& name : path)
    if (name == "." || name == "..") return true;
  return false;
}

bool known_refusal(const std::string& error) {
  for (const char* start : {"forbidden path: ", "invalid path: ", "path must be absolute: ", "unknown base folder: "})
    if (error.starts_with(start)) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture fixture;
  if (size < 2) return 0;
  const Command& command = kCommands[data[0] % std::size(kCommands)];
  const char* base_name = kBases[(data[1] & 0x7F) % std::size(kBases)];
  const std::optional<std::string> base = base_name ? std::optional<std::string>(base_name) : std::nullopt;
  const LastLink last_link = data[1] & 0x80 ? LastLink::Keep : LastLink::Follow;
  const std::string path(reinterpret_cast<const char*>(data) + 2, size - 2);

  const auto scopes = PolicyChecker(fixture.policy).check(command.key, "main");
  if (!scopes) __builtin_trap();
  const auto answer = allowed_path(scopes.value(), fixture.granted, fixture.variables, path, base, last_link);
  if (!answer) {
    if (!known_refusal(answer.error())) __builtin_trap();
    return 0;
  }
  const fs::path& resolved = answer.value();
  if (!resolved.is_absolute() || has_dot_name(resolved)) __builtin_trap();
  if (command.everywhere_only && has_hidden_name(resolved)) __builtin_trap();
  return 0;
}
