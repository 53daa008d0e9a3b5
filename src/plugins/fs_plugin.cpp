/*
 * Turns the page's file requests into system calls. A command with a path builds a CheckedPath,
 * which parses the arguments and resolves the path under that command's scopes; the body reads its
 * remaining arguments from the same reader, asks error() and only then touches the disk. Opening a
 * file hands out an id, and the handle commands work from that id without a path. Handles and
 * watches live in one FsState, shared by the commands that register_fs_plugin binds to it, so an
 * id from one call can be used in the next.
 */
#include "plugins/fs_plugin.hpp"

#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "core/app_handle.hpp"
#include "core/text_encoding.hpp"
#include "plugins/atomic_write.hpp"
#include "plugins/file_handles.hpp"
#include "plugins/file_watchers.hpp"
#include "plugins/fs_access.hpp"
#include "plugins/plugin_args.hpp"
#include "plugins/plugin_command.hpp"

namespace brivel {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::chrono::milliseconds kDefaultWatchDelay{500};

struct FsState {
  FileHandles handles;
  FileWatchers watchers;  // used on the user-interface thread only
};

// Reads `path` (and `baseDir`) and checks them for the command `key`.
struct CheckedPath {
  PluginArgs in;
  // Starts as an error, so a call whose arguments fail to parse never holds a usable path.
  Result<fs::path, std::string> path = Err(std::string());

  CheckedPath(std::string_view key, const json& args, AppHandle& app, LastLink last_link = LastLink::Follow)
      : in(key, args) {
    const auto given = in.reader.string("path");
    const auto base = in.optional_string("baseDir");
    if (in.reader.error()) return;
    const auto scopes = plugin_scopes(app, key);
    if (!scopes) {
      path = Err(scopes.error());
      return;
    }
    path = allowed_path(scopes.value(), app.fs_scope(), PathVariables::from_environment(), given, base, last_link);
  }

  // The argument or access error, if any.
  std::optional<std::string> error() const {
    // Argument errors come first, including those from reads made after construction. A body must
    // therefore read its other arguments before it calls error(), or a bad value goes unreported:
    // write_file with data [256] stops here, before the file is changed.
    if (in.reader.error()) return in.reader.error();
    if (!path) return path.error();
    return std::nullopt;
  }
  const fs::path& value() const { return path.value(); }
};

// Call it straight after the failing system call: errno keeps only the latest failure, and later
// calls may overwrite it.
std::string errno_text(const std::string& what, const fs::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

Result<std::string, std::string> contents(const fs::path& path) {
  g_autofree char* data = nullptr;
  gsize size = 0;
  g_autoptr(GError) error = nullptr;
  if (!g_file_get_contents(path.c_str(), &data, &size, &error)) return Err(std::string(error->message));
  // The explicit size keeps NUL bytes in the data, which would otherwise end the string early.
  return std::string(data, size);
}

CommandResult read_file(const json& args, AppHandle& app) {
  CheckedPath target("plugin:fs|read_file", args, app);
  if (auto error = target.error()) return fail(*error);
  auto text = contents(target.value());
  if (!text) return fail(text.error());
  return Answer(Bytes(text.value().begin(), text.value().end()));
}

CommandResult read_text_file(const json& args, AppHandle& app) {
  CheckedPath target("plugin:fs|read_text_file", args, app);
  if (auto error = target.error()) return fail(*error);
  auto text = contents(target.value());
  if (!text) return fail(text.error());
  // A JSON string must be valid UTF-8 but the file may hold any bytes, so they go through
  // utf8_lossy first.
  return answer(utf8_lossy(text.value()));
}

CommandResult write_file(const json& args, AppHandle& app) {
  CheckedPath target("plugin:fs|write_file", args, app);
  const auto bytes = target.in.reader.bytes("data");
  if (auto error = target.error()) return fail(*error);
  auto written = write_file_atomically(target.value(), bytes);
  if (!written) return fail(written.error());
  return answer();
}

CommandResult exists(const json& args, AppHandle& app) {
  CheckedPath target("plugin:fs|exists", args, app);
  if (auto error = target.error()) return fail(*error);
  std::error_code error;
  // This overload reports through the error code instead of throwing; a lookup that fails, for
  // example in a folder that may not be searched, answers false.
  return answer(fs::exists(target.value(), error));
}

CommandResult make_directory(const json& args, AppHandle& app) {
  CheckedPath target("plugin:fs|mkdir", args, app);
  const bool recursive = target.in.optional_boolean("recursive", false);
  if (auto error = target.error()) return fail(*error);
  const auto& path = target.value();
  // g_mkdir_with_parents creates missing parents and accepts a folder that is already there, while
  // g_mkdir fails in both cases. The umask reduces the mode: 0777 under a umask of 022 gives 0755.
  const int made = recursive ? g_mkdir_with_parents(path.c_str(), 0777) : g_mkdir(path.c_str(), 0777);
  if (made != 0) return fail(errno_text("cannot create the folder", path));
  return answer();
}

CommandResult remove(const json& args, AppHandle& app) {
  // Keep leaves a last link unresolved, so the link itself is removed and not what it points to.
  CheckedPath target("plugin:fs|remove", args, app, LastLink::Keep);
  const bool recursive = target.in.optional_boolean("recursive", false);
  if (auto error = target.error()) return fail(*error);
  std::error_code error;
  const auto& path = target.value();
  // With recursive, a missing path succeeds, as remove_all merely counts zero removals. Without
  // it, fs::remove returns false both for a missing path and for a failure such as a folder that
  // is not empty; an empty error code marks the first, and the second falls through to the check
  // below.
  if (recursive) fs::remove_all(path, error);
  else if (!fs::remove(path, error) && !error) return fail("cannot remove " + path.string() + ": it does not exist");
  if (error) return fail("cannot remove " + path.string() + ": " + error.message());
  return answer();
}

CommandResult stat(const json& args, AppHandle& app) {
  CheckedPath target("plugin:fs|stat", args, app);
  if (auto error = target.error()) return fail(*error);
  struct stat info {};
  // The leading :: is needed, since the command function of the same name hides the system call
  // here.
  if (::stat(target.value().c_str(), &info) != 0) return fail(errno_text("cannot read the metadata of", target.value()));
  return answer(stat_record(info));
}

CommandResult open_handle(FsState& state, const json& args, AppHandle& app) {
  CheckedPath target("plugin:fs|open", args, app);
  PluginArgs& in = target.in;
  const bool writes = in.optional_boolean("write", false) || in.optional_boolean("append", false) ||
                      in.optional_boolean("create", false) || in.optional_boolean("truncate", false);
  if (auto error = target.error()) return fail(*error);
  if (writes) return fail("file handles are read-only: write whole files with write_file");
  // The path is checked against the scopes only at this point; fstat, seek and read later go by
  // the id alone.
  auto id = state.handles.open(target.value());
  if (!id) return fail(id.error());
  return answer(id.value());
}

CommandResult fstat(FsState& state, const json& args, AppHandle&) {
  PluginArgs in("plugin:fs|fstat", args);
  const auto id = in.id("rid");
  if (in.reader.error()) return fail(*in.reader.error());
  auto info = state.handles.stat(id);
  if (!info) return fail(info.error());
  return answer(info.value());
}

CommandResult seek(FsState& state, const json& args, AppHandle&) {
  PluginArgs in("plugin:fs|seek", args);
  const auto id = in.id("rid");
  const auto offset = in.integer("offset");
  const auto whence = in.reader.string("whence");
  if (in.reader.error()) return fail(*in.reader.error());
  // The last match is wrapped in std::optional so that it shares a type with nullopt, and the
  // outer branches convert to it. An unknown word leaves origin empty.
  const std::optional<SeekOrigin> origin = whence == "start"     ? SeekOrigin::Start
                                           : whence == "current" ? SeekOrigin::Current
                                           : whence == "end"     ? std::optional(SeekOrigin::End)
                                                                 : std::nullopt;
  if (!origin) return fail("unknown seek origin \"" + whence + "\": expected start, current or end");
  // The offset is signed: -3 from the end of a file of 10 bytes answers position 7.
  auto position = state.handles.seek(id, offset, *origin);
  if (!position) return fail(position.error());
  return answer(position.value());
}

CommandResult read(FsState& state, const json& args, AppHandle&) {
  PluginArgs in("plugin:fs|read", args);
  const auto id = in.id("rid");
  const auto length = in.integer("len");
  if (in.reader.error()) return fail(*in.reader.error());
  // Must come before the cast, which would turn -1 into 18446744073709551615.
  if (length < 0) return fail("cannot read a negative number of bytes");
  auto bytes = state.handles.read(id, static_cast<std::uint64_t>(length));
  if (!bytes) return fail(bytes.error());
  return Answer(std::move(bytes.value()));
}

CommandResult close_handle(FsState& state, const json& args, AppHandle&) {
  PluginArgs in("plugin:resources|close", args);
  const auto id = in.id("rid");
  if (in.reader.error()) return fail(*in.reader.error());
  auto closed = state.handles.close(id);
  if (!closed) return fail(closed.error());
  return answer();
}

CommandResult watch(FsState& state, const json& args, AppHandle& app) {
  CheckedPath target("plugin:fs|watch", args, app);
  const auto delay = target.in.optional_u32("delayMs");
  if (auto error = target.error()) return fail(*error);
  return start_with_events(app, kFsWatchEvent, [&](EventSender send) {
    // Only an absent delayMs gives the default of 500 ms; an explicit 0 is passed on as 0.
    return state.watchers.watch(target.value(), delay ? std::chrono::milliseconds(*delay) : kDefaultWatchDelay,
                                std::move(send));
  });
}

CommandResult unwatch(FsState& state, const json& args, AppHandle&) {
  PluginArgs in("plugin:fs|unwatch", args);
  const auto id = in.id("id");
  if (in.reader.error()) return fail(*in.reader.error());
  if (!state.watchers.unwatch(id)) return fail("no watch with id " + std::to_string(id));
  return answer();
}

}  // namespace

void register_fs_plugin(CommandRegistry& registry) {
  // Each bound command holds a copy of this pointer, so the state lives as long as any of them
  // does.
  const auto state = std::make_shared<FsState>();
  // Adapts a body that needs the state to the two-argument form the registry calls. The lambda
  // captures by value because it is called after this function has returned.
  const auto with_state = [state](CommandResult (*body)(FsState&, const json&, AppHandle&)) -> CommandBody {
    return [state, body](const json& args, AppHandle& app) { return body(*state, args, app); };
  };
  registry.add("plugin:fs|read_file", CommandThread::Worker, read_file);
  registry.add("plugin:fs|read_text_file", CommandThread::Worker, read_text_file);
  registry.add("plugin:fs|write_file", CommandThread::Worker, write_file);
  registry.add("plugin:fs|exists", CommandThread::Worker, exists);
  registry.add("plugin:fs|mkdir", CommandThread::Worker, make_directory);
  registry.add("plugin:fs|remove", CommandThread::Worker, remove);
  registry.add("plugin:fs|stat", CommandThread::Worker, stat);
  registry.add("plugin:fs|open", CommandThread::Worker, with_state(open_handle));
  registry.add("plugin:fs|fstat", CommandThread::Worker, with_state(fstat));
  registry.add("plugin:fs|seek", CommandThread::Worker, with_state(seek));
  registry.add("plugin:fs|read", CommandThread::Worker, with_state(read));
  registry.add("plugin:resources|close", CommandThread::Worker, with_state(close_handle));
  // Both watch commands must stay on the user-interface thread, the only one that may use the
  // watchers; the commands above do blocking file work and run on workers.
  registry.add("plugin:fs|watch", CommandThread::Ui, with_state(watch));
  registry.add("plugin:fs|unwatch", CommandThread::Ui, with_state(unwatch));
}

}  // namespace brivel
