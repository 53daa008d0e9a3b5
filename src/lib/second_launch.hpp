// What the running instance does with a later launch: queue the documents it named. The argument
// list still holds the program name; the extension rule drops it. An empty `cwd` (the other
// process could not read its own) resolves relative arguments against this process's directory.
#pragma once

#include <string>
#include <vector>

namespace brivel {

class AppHandle;

void handle_second_launch(AppHandle& app, const std::vector<std::string>& argv, const std::string& cwd);

}  // namespace brivel
