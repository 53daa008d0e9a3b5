// The process plugin: the page asks the program to end with an exit code, or to start again. Both
// leave the event loop first, so windows close and the single-instance name is released before
// the process ends or replaces itself with a fresh start.
#pragma once

#include <optional>
#include <string>

namespace brivel {

class CommandRegistry;

struct ExitRequest {
  int code = 0;
  bool restart = false;
};

// What the page asked for, once the event loop has ended; nothing when it ended otherwise.
std::optional<ExitRequest> requested_exit();

// Replaces the process with a fresh start of the same program and arguments; returns only when that
// fails, with the reason.
std::string restart_program(char** argv);

void register_process_plugin(CommandRegistry& registry);

}  // namespace brivel
