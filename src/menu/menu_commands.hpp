/*
 * Declares the call that adds the native menu's commands to a registry.
 */
#pragma once

namespace brivel {

class CommandRegistry;

void register_menu_commands(CommandRegistry& registry);

}  // namespace brivel
