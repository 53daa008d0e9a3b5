// The commands of the host itself: the open-file queue, the two probes and window main's close guard.
#pragma once

namespace brivel {

class CommandRegistry;

inline constexpr const char* kAutomationServerProgram = "brivel-design-mcp-http";

void register_host_commands(CommandRegistry& registry);

}  // namespace brivel
