/*
 * Lets the page end or restart the program without exiting inside a command. Both commands store
 * an `ExitRequest` and ask the GTK loop to quit; `requested_exit` then tells the caller what was
 * wanted, and `restart_program` replaces the process.
 */
#include "plugins/process_plugin.hpp"

#include <gtk/gtk.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <mutex>

#include "config/app_config.hpp"
#include "plugins/plugin_args.hpp"
#include "plugins/plugin_command.hpp"

namespace brivel {

using nlohmann::json;

namespace {

std::mutex request_mutex;
// Empty until a command asks to leave; a later request replaces an earlier one.
std::optional<ExitRequest> request;

// After the answer went out: leave the event loop.
void leave_event_loop(ExitRequest wanted) {
  {
    std::lock_guard lock(request_mutex);
    request = wanted;
  }
  g_idle_add(
      [](gpointer) {
        // Quitting is valid only while a GTK main loop runs.
        if (gtk_main_level() > 0) gtk_main_quit();
        return G_SOURCE_REMOVE;
      },
      nullptr);
}

CommandResult exit(const json& args, AppHandle&) {
  PluginArgs in("plugin:process|exit", args);
  const auto code = in.optional_u32("code").value_or(0);
  if (in.reader.error()) return fail(*in.reader.error());
  // The system keeps only the low eight bits, so 256 would be reported as 0, a success.
  if (code > 255) return fail("exit codes run from 0 to 255");
  leave_event_loop({static_cast<int>(code), false});
  return answer();
}

CommandResult restart(const json&, AppHandle&) {
  leave_event_loop({0, true});
  return answer();
}

}  // namespace

std::optional<ExitRequest> requested_exit() {
  std::lock_guard lock(request_mutex);
  return request;
}

std::string restart_program(char** argv) {
  // Give up the single-instance name first, so the fresh start owns it instead of forwarding to us.
  if (g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
    // The outcome is ignored, so a failed release does not stop the restart.
    g_autoptr(GVariant) released = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ReleaseName",
        g_variant_new("(s)", kAppIdentifier), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
  }
  // Returns only on failure, so the next line is reached only then.
  execv("/proc/self/exe", argv);
  return std::string("cannot start again: ") + std::strerror(errno);
}

void register_process_plugin(CommandRegistry& registry) {
  registry.add("plugin:process|exit", CommandThread::Ui, exit);
  registry.add("plugin:process|restart", CommandThread::Ui, restart);
}

}  // namespace brivel
