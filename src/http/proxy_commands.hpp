/*
 * Declares how the proxied HTTP command is added to a registry.
 */
#pragma once

namespace brivel {

class CommandRegistry;

void register_proxy_commands(CommandRegistry& registry);

}  // namespace brivel
