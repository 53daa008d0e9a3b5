// Which programs the page may start. A scope entry names the program the page asks for (`name`),
// the program run (`cmd`, found on the search path) and the arguments it may have: `true` for any,
// `false` for none, or a list whose items are fixed texts or {"validator": <name>}, a check of
// config/argument_validators.hpp that the argument must pass.
#pragma once

#include <string>
#include <vector>

#include "config/permission_policy.hpp"
#include "core/result.hpp"

namespace brivel {

// The entry's `cmd` when an entry admits the name with these arguments; otherwise
// "program not allowed on the configured shell scope: <name>".
Result<std::string, std::string> program_in_scope(const PolicyScope& scopes, const std::string& name,
                                                  const std::vector<std::string>& args);

}  // namespace brivel
