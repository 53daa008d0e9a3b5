// Extraction of a command's arguments from its JSON object, key by key in the command's order.
// The first missing or ill-typed key is remembered and later reads are skipped, so a command reads
// all its keys and then checks `error()` once before its body runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace brivel {

class CommandArgs {
 public:
  CommandArgs(std::string_view command, const nlohmann::json& args);

  std::string string(std::string_view key);
  bool boolean(std::string_view key);
  std::vector<std::string> string_list(std::string_view key);
  // A byte array travels as a JSON array of integers 0..255, or as its base64 text.
  std::vector<std::uint8_t> bytes(std::string_view key);
  // Any present value, for the owner to parse; `reject` reports what the owner's parser refused.
  nlohmann::json value(std::string_view key);
  std::optional<nlohmann::json> optional_record_list(std::string_view key);
  std::optional<std::uint32_t> optional_u32(std::string_view key);

  // Records the error of `key` unless an earlier key already failed.
  void reject(std::string_view key, const std::string& detail);

  // "invalid args `<key>` for command `<command>`: <detail>" for the first bad key.
  const std::optional<std::string>& error() const { return error_; }

 private:
  const nlohmann::json* required(std::string_view key);
  const nlohmann::json* optional(std::string_view key);
  void wrong_type(std::string_view key, const nlohmann::json& value, std::string_view expected);

  std::string command_;
  const nlohmann::json& args_;
  std::optional<std::string> error_;
};

}  // namespace brivel
