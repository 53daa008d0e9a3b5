// Finds a program the way a shell would: the first directory of the search path holding a regular
// file of that name that the user may execute.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brivel {

// `search_path` is a PATH value (directories separated by ":"); empty entries are skipped.
std::optional<std::string> find_executable_on_search_path(std::string_view program, std::string_view search_path);

bool executable_on_search_path(std::string_view program, std::string_view search_path);

}  // namespace brivel
