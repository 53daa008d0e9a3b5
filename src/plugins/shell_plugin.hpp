// The shell plugin: starts the helper programs of the shell scope by name, found on the search
// path the program started with; streams their output to the page as events; writes to their
// standard input and kills them on request.
#pragma once

namespace brivel {

class CommandRegistry;

inline constexpr const char* kShellProcessEvent = "shell-process";

void register_shell_plugin(CommandRegistry& registry);

}  // namespace brivel
