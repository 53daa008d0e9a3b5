// Registers the framework's plugins, in start-up order: opener, dialog, clipboard-manager, file
// system, shell, process. Their commands are named "plugin:<plugin>|<command>" and the command
// bridge checks each call against the permission policy before it runs.
#pragma once

namespace brivel {

class CommandRegistry;

void register_plugins(CommandRegistry& registry);

}  // namespace brivel
