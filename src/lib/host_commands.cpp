#include "lib/host_commands.hpp"

#include <glib.h>

#include "config/app_config.hpp"
#include "core/app_handle.hpp"
#include "core/command_args.hpp"
#include "core/command_registry.hpp"
#include "core/executable_search.hpp"
#include "core/pending_open.hpp"
#include "shell/close_guard.hpp"

namespace brivel {

void register_host_commands(CommandRegistry& registry) {
  registry.add("take_pending_open", CommandThread::Ui, [](const nlohmann::json&, AppHandle& app) -> CommandResult {
    return Answer(nlohmann::json(app.pending_open().take()));
  });
  // The updater is registered exactly when the configuration has an "updater" plugin section.
  registry.add("updater_available", CommandThread::Ui, [](const nlohmann::json&, AppHandle& app) -> CommandResult {
    return Answer(nlohmann::json(app.config().has_plugin("updater")));
  });
  // Looked up afresh on every call, so installing the program needs no restart.
  registry.add("mcp_executable_available", CommandThread::Ui, [](const nlohmann::json&, AppHandle&) -> CommandResult {
    const char* search_path = g_getenv("PATH");
    return Answer(nlohmann::json(executable_on_search_path(kAutomationServerProgram, search_path ? search_path : "")));
  });
  // The page holds unsaved work: window main's close requests go to the page while this is on.
  registry.add("set_close_guard", CommandThread::Ui, [](const nlohmann::json& json, AppHandle& app) -> CommandResult {
    CommandArgs args("set_close_guard", json);
    bool enabled = args.boolean("enabled");
    if (args.error()) return Err(nlohmann::json(*args.error()));
    if (GtkWindow* window = app.main_gtk_window()) set_close_guard(window, enabled);
    return Answer(nlohmann::json(nullptr));
  });
  // The page settled its unsaved work: the window closes without asking again.
  registry.add("close_window", CommandThread::Ui, [](const nlohmann::json&, AppHandle& app) -> CommandResult {
    if (GtkWindow* window = app.main_gtk_window()) close_guarded_window(window);
    return Answer(nlohmann::json(nullptr));
  });
}

}  // namespace brivel
