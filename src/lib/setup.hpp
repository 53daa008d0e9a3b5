// The setup step, run once on the user-interface thread after window `main` exists: queue the
// documents named on the command line, then install the native menu.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "core/result.hpp"

namespace brivel {

class AppHandle;

// `argv` is the full command line; the program name is skipped here.
Result<std::monostate, std::string> run_setup(AppHandle& app, const std::vector<std::string>& argv);

}  // namespace brivel
