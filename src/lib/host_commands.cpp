#include "lib/host_commands.hpp"

#include <glib.h>

#include "config/app_config.hpp"
#include "core/app_handle.hpp"
#include "core/command_registry.hpp"
#include "core/executable_search.hpp"
#include "core/pending_open.hpp"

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
}

}  // namespace brivel
