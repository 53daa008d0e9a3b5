// Argument readers the plugin commands need beyond CommandArgs: optional keys and whole numbers.
// Errors go into the same CommandArgs, so a command still checks `error()` once.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/command_args.hpp"

namespace brivel {

class PluginArgs {
 public:
  PluginArgs(std::string_view command, const nlohmann::json& args) : reader(command, args), args_(args) {}

  std::optional<std::string> optional_string(std::string_view key);
  bool optional_boolean(std::string_view key, bool fallback);
  std::int64_t integer(std::string_view key);
  std::uint32_t id(std::string_view key);
  std::optional<std::uint32_t> optional_u32(std::string_view key) { return reader.optional_u32(key); }
  std::map<std::string, std::string> optional_string_map(std::string_view key);

  CommandArgs reader;

 private:
  const nlohmann::json* present(std::string_view key);
  const nlohmann::json& args_;
};

}  // namespace brivel
