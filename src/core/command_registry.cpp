/*
 * Finds a command by name and runs its body, either on the spot or through a GTask. For a worker
 * command, `dispatch` packs the call into a WorkerCall, `run_worker_call` fills in its result on a
 * pool thread, and `finish_worker_call` passes that result to the responder from the main loop.
 */
#include "core/command_registry.hpp"

#include <gio/gio.h>

#include <exception>
#include <memory>

#include "core/command_args.hpp"

namespace brivel {

namespace {

// Owns copies of what the call needs, because `dispatch` returns before the body runs. `app` is
// only borrowed and must stay alive until the body is done.
struct WorkerCall {
  std::string name;
  CommandBody body;
  nlohmann::json args;
  AppHandle* app;
  Responder respond;
  std::optional<CommandResult> result;
};

void run_worker_call(GTask* task, gpointer, gpointer data, GCancellable*) {
  auto* call = static_cast<WorkerCall*>(data);
  call->result.emplace(run_guarded(call->name, call->body, call->args, *call->app));
  g_task_return_boolean(task, TRUE);
}

// Back on the thread that dispatched: hand the answer over.
void finish_worker_call(GObject*, GAsyncResult* result, gpointer) {
  auto* call = static_cast<WorkerCall*>(g_task_get_task_data(G_TASK(result)));
  call->respond(std::move(*call->result));
}

}  // namespace

void CommandRegistry::add(std::string name, CommandThread thread, CommandBody body) {
  // Adding a name a second time replaces the earlier command.
  commands_.insert_or_assign(std::move(name), Command{thread, std::move(body)});
}

bool CommandRegistry::contains(std::string_view name) const {
  return commands_.find(name) != commands_.end();
}

CommandResult run_guarded(std::string_view name, const CommandBody& body, const nlohmann::json& args,
                          AppHandle& app) {
  // Exceptions must stop here: on a worker thread they would otherwise unwind into GLib's C code.
  try {
    return body(args, app);
  } catch (const std::exception& error) {
    return Err(nlohmann::json("command " + std::string(name) + " failed: " + error.what()));
  } catch (...) {
    return Err(nlohmann::json("command " + std::string(name) + " failed"));
  }
}

void CommandRegistry::dispatch(std::string_view name, nlohmann::json args, AppHandle& app, Responder respond) const {
  const auto found = commands_.find(name);
  if (found == commands_.end()) {
    respond(Err(nlohmann::json("Command " + std::string(name) + " not found")));
    return;
  }
  const Command& command = found->second;
  if (command.thread == CommandThread::Ui) {
    respond(run_guarded(name, command.body, args, app));
    return;
  }
  auto* call = new WorkerCall{std::string(name), command.body, std::move(args), &app, std::move(respond), {}};
  // The running task holds its own reference, so releasing this one on return is harmless. `call`
  // is deleted along with the task's data.
  g_autoptr(GTask) task = g_task_new(nullptr, nullptr, finish_worker_call, nullptr);
  g_task_set_task_data(task, call, [](gpointer data) { delete static_cast<WorkerCall*>(data); });
  g_task_run_in_thread(task, run_worker_call);
}

std::string not_available_yet(std::string_view name) {
  return std::string(name) + " is not available yet";
}

CommandResult unavailable_after_args(const CommandArgs& args, nlohmann::json own_error) {
  if (args.error()) return Err(nlohmann::json(*args.error()));
  return Err(std::move(own_error));
}

}  // namespace brivel
