/*
 * Starts the user's login shell with a one-line script that prints a marker and PATH, then takes
 * the text after the marker. A private main context drives the output and a deadline timer
 * together, so the wait is bounded and runs none of the application's other events. The process
 * environment changes only at the end, once a non-empty path has been found.
 */
#include "lib/login_shell_path.hpp"

#include <gio/gio.h>
#include <pwd.h>
#include <unistd.h>

#include <string_view>

namespace brivel {

namespace {

// Login shells may greet on stdout; the PATH is whatever follows the last marker.
constexpr std::string_view kMarker = "__BRIVEL_LOGIN_PATH__";

struct Exchange {
  bool done = false;
  bool ok = false;
  std::string output;
};

void on_communicated(GObject* source, GAsyncResult* result, gpointer data) {
  auto* exchange = static_cast<Exchange*>(data);
  g_autofree char* out = nullptr;
  // Success needs both a completed read and a zero exit status; a cancelled read or output that is
  // not UTF-8 fails the first.
  exchange->ok = g_subprocess_communicate_utf8_finish(G_SUBPROCESS(source), result, &out, nullptr, nullptr) &&
                 g_subprocess_get_successful(G_SUBPROCESS(source));
  if (out) exchange->output = out;
  exchange->done = true;
}

struct Deadline {
  GSubprocess* process;
  GCancellable* cancellable;
};

gboolean on_deadline(gpointer data) {
  auto* deadline = static_cast<Deadline*>(data);
  // Cancelling ends the read even if a child of the shell still holds the pipe open; the kill then
  // stops the shell itself.
  g_cancellable_cancel(deadline->cancellable);
  g_subprocess_force_exit(deadline->process);
  return G_SOURCE_REMOVE;
}

// An empty SHELL or account entry counts as unset, so the next source is tried.
std::string user_shell() {
  if (const char* shell = g_getenv("SHELL"); shell && *shell) return shell;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_shell && *entry->pw_shell) return entry->pw_shell;
  return "/bin/sh";
}

}  // namespace

bool should_import_login_shell_path(const std::array<int, 3>& standard_streams) {
  if (g_strcmp0(g_getenv(kSkipLoginShellPathVariable), "1") == 0) return false;
  for (int descriptor : standard_streams)
    if (isatty(descriptor)) return false;
  return true;
}

std::optional<std::string> login_shell_path(const std::string& shell, std::chrono::milliseconds limit) {
  g_autoptr(GMainContext) context = g_main_context_new();
  // GIO delivers async results to the context that was thread-default at the call, so this must
  // come before the subprocess starts.
  g_main_context_push_thread_default(context);

  // The shell, not this program, expands $PATH, after its login files have run.
  const std::string script = "printf '%s' \"" + std::string(kMarker) + "$PATH\"";
  const char* argv[] = {shell.c_str(), "-l", "-c", script.c_str(), nullptr};
  Exchange exchange;
  g_autoptr(GSubprocess) process = g_subprocess_newv(
      argv, static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_PIPE | G_SUBPROCESS_FLAGS_STDERR_SILENCE), nullptr);
  // If the shell could not be started, ok stays false and the result below is empty.
  if (process) {
    g_autoptr(GCancellable) cancellable = g_cancellable_new();
    Deadline deadline{process, cancellable};
    g_autoptr(GSource) timer = g_timeout_source_new(static_cast<guint>(limit.count()));
    g_source_set_callback(timer, on_deadline, &deadline, nullptr);
    g_source_attach(timer, context);
    g_subprocess_communicate_utf8_async(process, nullptr, cancellable, on_communicated, &exchange);
    while (!exchange.done) g_main_context_iteration(context, TRUE);
    g_source_destroy(timer);
    // Stops a shell that is still running after a failed read; the wait then collects it.
    g_subprocess_force_exit(process);
    g_subprocess_wait(process, nullptr, nullptr);
  }
  g_main_context_pop_thread_default(context);

  // With the output "Hi", a line break, the marker and "/usr/bin", the marker is at 3 and is 21
  // long, so the path starts at 24. Searching from the end skips a marker in the greeting.
  const auto marker = exchange.output.rfind(kMarker);
  if (!exchange.ok || marker == std::string::npos) return std::nullopt;
  std::string path = exchange.output.substr(marker + kMarker.size());
  if (path.empty()) return std::nullopt;
  return path;
}

void import_login_shell_path() {
  if (!should_import_login_shell_path({STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})) return;
  // g_setenv is not thread-safe, so this has to run before other threads start.
  if (const auto path = login_shell_path(user_shell(), kLoginShellTimeLimit)) g_setenv("PATH", path->c_str(), TRUE);
}

}  // namespace brivel
