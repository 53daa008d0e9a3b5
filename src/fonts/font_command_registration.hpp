// Registers `list_system_fonts` and `load_system_font` with the command registry.
#pragma once

namespace brivel {

class CommandRegistry;

void register_font_commands(CommandRegistry& registry);

}  // namespace brivel
