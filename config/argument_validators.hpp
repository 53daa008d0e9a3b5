// Named checks a program argument in a shell scope can be held to: {"validator": <name>} in the
// entry's argument list. They are plain loops over the text, as the text comes from the page: a
// regular expression engine that recurses per character ends the program on a long argument.
#pragma once

#include <string_view>

namespace brivel {

// "<root>/packages/brivel/src/index.ts" where the root is absolute, with no empty name and no
// "." or ".." among its names.
inline constexpr std::string_view kAgentEngineEntryValidator = "agent-engine-entry";

bool is_agent_engine_entry(std::string_view argument);

// False for a name that is not one of the checks above.
bool argument_passes(std::string_view validator, std::string_view argument);

}  // namespace brivel
