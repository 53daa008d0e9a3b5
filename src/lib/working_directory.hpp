#pragma once

#include <optional>
#include <string>

namespace brivel {

// The process's current directory, or nothing when it cannot be read (for example removed).
std::optional<std::string> current_directory();

}  // namespace brivel
