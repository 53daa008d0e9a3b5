/*
 * Cuts the fixed entry path off the end of an argument and walks the names of the remaining root
 * in one pass, without recursion or copies.
 */
#include "config/argument_validators.hpp"

#include <algorithm>

namespace brivel {

bool is_agent_engine_entry(std::string_view argument) {
  constexpr std::string_view entry = "/packages/brivel/src/index.ts";
  if (!argument.ends_with(entry)) return false;
  const auto root = argument.substr(0, argument.size() - entry.size());
  if (!root.starts_with('/')) return false;
  // For the root "/a/b" the names are [1,2) and [3,4); the root "/" gives an empty name and is
  // refused.
  for (std::size_t start = 1;;) {
    const auto end = std::min(root.find('/', start), root.size());
    const auto name = root.substr(start, end - start);
    if (name.empty() || name == "." || name == "..") return false;
    if (end == root.size()) return true;
    start = end + 1;
  }
}

bool argument_passes(std::string_view validator, std::string_view argument) {
  return validator == kAgentEngineEntryValidator && is_agent_engine_entry(argument);
}

}  // namespace brivel
