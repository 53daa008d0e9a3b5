/*
 * Builds a fresh registry by letting each feature add its own commands. A new feature becomes
 * reachable once its register function is called here; until then dispatch answers that its
 * command was not found.
 */
#include "lib/command_table.hpp"

#include "credentials/credential_commands.hpp"
#include "fig_container/fig_container_commands.hpp"
#include "fonts/font_command_registration.hpp"
#include "http/proxy_commands.hpp"
#include "lib/host_commands.hpp"
#include "menu/menu_commands.hpp"
#include "plugins/plugins.hpp"

namespace brivel {

CommandRegistry make_command_registry() {
  CommandRegistry registry;
  register_fig_container_commands(registry);
  register_credential_commands(registry);
  register_font_commands(registry);
  register_proxy_commands(registry);
  register_menu_commands(registry);
  register_host_commands(registry);
  register_plugins(registry);
  return registry;
}

}  // namespace brivel
