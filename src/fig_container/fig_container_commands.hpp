/*
 * Declares the function that adds the `build_fig_file` command to a registry.
 */
#pragma once

namespace brivel {

class CommandRegistry;

void register_fig_container_commands(CommandRegistry& registry);

}  // namespace brivel
