/*
 * Reads optional keys and whole numbers from a command's JSON arguments. The optional readers go
 * through `present`, and `id` narrows what `integer` read. After a bad value a reader returns a
 * plain default such as 0, so results count only while `reader.error()` is empty.
 */
#include "plugins/plugin_args.hpp"

#include <limits>

namespace brivel {

// A missing key, a null and an earlier error all look absent, so a later optional key adds no
// second error. The pointer leads into the caller's JSON and lives no longer than it.
const nlohmann::json* PluginArgs::present(std::string_view key) {
  if (reader.error() || !args_.is_object()) return nullptr;
  const auto found = args_.find(key);
  return found == args_.end() || found->is_null() ? nullptr : &*found;
}

std::optional<std::string> PluginArgs::optional_string(std::string_view key) {
  const auto* value = present(key);
  if (!value) return std::nullopt;
  if (!value->is_string()) return reader.reject(key, "invalid type, expected a string"), std::nullopt;
  return value->get<std::string>();
}

bool PluginArgs::optional_boolean(std::string_view key, bool fallback) {
  const auto* value = present(key);
  if (!value) return fallback;
  if (!value->is_boolean()) return reader.reject(key, "invalid type, expected a boolean"), fallback;
  return value->get<bool>();
}

std::int64_t PluginArgs::integer(std::string_view key) {
  const auto value = reader.value(key);
  if (reader.error()) return 0;
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_unsigned() && value.get<std::uint64_t>() <= std::numeric_limits<std::int64_t>::max())
    return static_cast<std::int64_t>(value.get<std::uint64_t>());
  reader.reject(key, "invalid type, expected a whole number");
  return 0;
}

std::uint32_t PluginArgs::id(std::string_view key) {
  const auto value = integer(key);
  if (reader.error()) return 0;
  // Checked before the cast, which would turn 4294967296 into id 0.
  if (value < 0 || value > std::numeric_limits<std::uint32_t>::max()) {
    reader.reject(key, "expected an id");
    return 0;
  }
  return static_cast<std::uint32_t>(value);
}

std::map<std::string, std::string> PluginArgs::optional_string_map(std::string_view key) {
  std::map<std::string, std::string> out;
  const auto* value = present(key);
  if (!value) return out;
  if (!value->is_object()) return reader.reject(key, "invalid type, expected a map of strings"), out;
  for (const auto& [name, item] : value->items()) {
    // Returns a new empty map, so entries read before the bad one are dropped.
    if (!item.is_string()) return reader.reject(key, "invalid type, expected a map of strings"), decltype(out)();
    out[name] = item.get<std::string>();
  }
  return out;
}

}  // namespace brivel
