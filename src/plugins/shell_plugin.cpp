/*
 * Registers three page commands that start a helper program, write to its standard input and kill
 * it. They share one `ChildProcesses`, in which an id names the child that the later two commands
 * act on. A spawn passes through stages: read the arguments, check the scope, find the executable,
 * start it with its events tied to the page. The first stage that fails answers with its own
 * error, so no process starts before the scope has admitted it.
 */
#include "plugins/shell_plugin.hpp"

#include <glib.h>

#include <csignal>
#include <memory>

#include "core/app_handle.hpp"
#include "core/executable_search.hpp"
#include "plugins/child_processes.hpp"
#include "plugins/plugin_args.hpp"
#include "plugins/plugin_command.hpp"
#include "plugins/shell_scope.hpp"

namespace brivel {

using nlohmann::json;

namespace {

constexpr const char* kSpawn = "plugin:shell|spawn";

CommandResult spawn(ChildProcesses& children, const std::string& search_path, const json& args, AppHandle& app) {
  PluginArgs in(kSpawn, args);
  const auto program = in.reader.string("program");
  // A request without `args` means no arguments; when `args` is present it goes through the
  // reader, whose error is looked at below with those of the other fields.
  const auto arguments = args.contains("args") ? in.reader.string_list("args") : std::vector<std::string>();
  SpawnRequest request;
  request.cwd = in.optional_string("cwd");
  request.env = in.optional_string_map("env");
  const auto encoding = in.optional_string("encoding").value_or("utf-8");
  if (in.reader.error()) return fail(*in.reader.error());
  if (encoding != "utf-8" && encoding != "raw") return fail("unknown output encoding \"" + encoding + "\": expected utf-8 or raw");
  const auto scopes = plugin_scopes(app, kSpawn);
  if (!scopes) return fail(scopes.error());
  // The scope checks the same vector that later becomes `request.args`. Keep it unchanged between
  // the two, or the program would run with arguments nobody checked.
  const auto command = program_in_scope(scopes.value(), program, arguments);
  if (!command) return fail(command.error());
  // By name only, on the search path the program started with.
  const auto found = command.value().find('/') == std::string::npos
                         ? find_executable_on_search_path(command.value(), search_path)
                         : std::nullopt;
  // A `cmd` containing a slash also ends here: for "/opt/x" the lookup is skipped and `found`
  // stays empty.
  if (!found) return fail("program not found on the search path: " + command.value());
  request.program = *found;
  request.args = arguments;
  request.raw = encoding == "raw";
  // The lambda refers to the local `request`, so it must run before this function returns.
  return start_with_events(app, kShellProcessEvent,
                           [&](EventSender send) { return children.spawn(request, std::move(send)); });
}

CommandResult kill(ChildProcesses& children, const json& args, AppHandle&) {
  PluginArgs in("plugin:shell|kill", args);
  const auto id = in.id("id");
  if (in.reader.error()) return fail(*in.reader.error());
  auto killed = children.kill(id);
  if (!killed) return fail(killed.error());
  return answer();
}

// `data` is text (written as UTF-8) or a list of bytes.
CommandResult stdin_write(ChildProcesses& children, const json& args, AppHandle&) {
  PluginArgs in("plugin:shell|stdin_write", args);
  const auto id = in.id("id");
  // `contains` comes before `[]` because the const `[]` of this JSON type must not be used with an
  // absent key. Whatever is not a string, a missing `data` included, goes to the byte reader.
  const bool text = args.is_object() && args.contains("data") && args["data"].is_string();
  const std::string characters = text ? in.reader.string("data") : std::string();
  const auto bytes = text ? Bytes(characters.begin(), characters.end()) : in.reader.bytes("data");
  if (in.reader.error()) return fail(*in.reader.error());
  auto written = children.write_stdin(id, bytes);
  if (!written) return fail(written.error());
  return answer();
}

}  // namespace

void register_shell_plugin(CommandRegistry& registry) {
  // A child that exits while we write to it must give an error, not end the program.
  std::signal(SIGPIPE, SIG_IGN);
  const char* path = g_getenv("PATH");
  const std::string search_path = path ? path : "";
  // The three commands hold this pointer together, so the children's bookkeeping lives as long as
  // one of them stays registered.
  const auto children = std::make_shared<ChildProcesses>();
  registry.add(kSpawn, CommandThread::Ui, [children, search_path](const json& args, AppHandle& app) {
    return spawn(*children, search_path, args, app);
  });
  registry.add("plugin:shell|kill", CommandThread::Ui,
               [children](const json& args, AppHandle& app) { return kill(*children, args, app); });
  // Writing runs on a worker while spawn and kill run on the user-interface thread, so
  // `ChildProcesses` is reached from more than one thread.
  registry.add("plugin:shell|stdin_write", CommandThread::Worker,
               [children](const json& args, AppHandle& app) { return stdin_write(*children, args, app); });
}

}  // namespace brivel
