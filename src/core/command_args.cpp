/*
 * Turns the entries of a JSON argument object into C++ values, or into one error text. Each typed
 * reader fetches its entry through `required` or `optional`, checks the JSON type and converts. A
 * mismatch goes through `wrong_type` to `reject`, which keeps the first error; from then on both
 * lookups return null, so later readers hand back empty results. An empty result therefore proves
 * nothing until `error()` has been checked.
 */
#include "core/command_args.hpp"

#include "core/base64.hpp"

#include <limits>

namespace brivel {

namespace {

// Scalars are quoted back by dump(), so 7 reads as "integer `7`", while arrays and objects are
// only named, which keeps the message short whatever they hold.
std::string describe(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "boolean `" + value.dump() + "`";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "integer `" + value.dump() + "`";
    case nlohmann::json::value_t::number_float: return "floating point `" + value.dump() + "`";
    case nlohmann::json::value_t::string: return "string " + value.dump();
    case nlohmann::json::value_t::array: return "sequence";
    default: return "map";
  }
}

// The type test comes first because get() throws on a string or an array. 255 passes; 256, -1 and
// the float 7.0 do not.
bool is_byte(const nlohmann::json& value) {
  return value.is_number_integer() && value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= 255;
}

}  // namespace

// The command name is copied, but `args` is kept by reference, so the JSON value must outlive this
// object.
CommandArgs::CommandArgs(std::string_view command, const nlohmann::json& args) : command_(command), args_(args) {}

void CommandArgs::reject(std::string_view key, const std::string& detail) {
  if (!error_) error_ = "invalid args `" + std::string(key) + "` for command `" + command_ + "`: " + detail;
}

void CommandArgs::wrong_type(std::string_view key, const nlohmann::json& value, std::string_view expected) {
  reject(key, "invalid type: " + describe(value) + ", expected " + std::string(expected));
}

const nlohmann::json* CommandArgs::optional(std::string_view key) {
  // Arguments that are not an object count as having no keys, so a required read reports its key
  // as missing.
  if (error_ || !args_.is_object()) return nullptr;
  const auto found = args_.find(key);
  // An explicit null is treated like an absent key.
  if (found == args_.end() || found->is_null()) return nullptr;
  return &*found;
}

const nlohmann::json* CommandArgs::required(std::string_view key) {
  if (error_) return nullptr;
  const auto* value = optional(key);
  if (!value) reject(key, "command " + command_ + " missing required key " + std::string(key));
  return value;
}

std::string CommandArgs::string(std::string_view key) {
  const auto* value = required(key);
  if (!value) return {};
  if (!value->is_string()) return wrong_type(key, *value, "a string"), std::string();
  return value->get<std::string>();
}

bool CommandArgs::boolean(std::string_view key) {
  const auto* value = required(key);
  if (!value) return false;
  if (!value->is_boolean()) return wrong_type(key, *value, "a boolean"), false;
  return value->get<bool>();
}

std::vector<std::string> CommandArgs::string_list(std::string_view key) {
  const auto* value = required(key);
  std::vector<std::string> out;
  if (!value) return out;
  if (!value->is_array()) return wrong_type(key, *value, "a sequence of strings"), out;
  for (const auto& item : *value) {
    // One bad element discards those already collected: ["a", 3] gives an empty list and an error
    // about integer `3`.
    if (!item.is_string()) return wrong_type(key, item, "a string"), std::vector<std::string>();
    out.push_back(item.get<std::string>());
  }
  return out;
}

std::vector<std::uint8_t> CommandArgs::bytes(std::string_view key) {
  const auto* value = required(key);
  std::vector<std::uint8_t> out;
  if (!value) return out;
  if (value->is_string()) {
    auto decoded = decode_base64(value->get_ref<const std::string&>());
    if (!decoded) return wrong_type(key, *value, "a sequence of bytes or their base64 text"), out;
    return std::move(*decoded);
  }
  if (!value->is_array()) return wrong_type(key, *value, "a sequence of bytes or their base64 text"), out;
  out.reserve(value->size());
  for (const auto& item : *value) {
    if (!is_byte(item)) return wrong_type(key, item, "a byte (0..255)"), std::vector<std::uint8_t>();
    out.push_back(static_cast<std::uint8_t>(item.get<int>()));
  }
  return out;
}

nlohmann::json CommandArgs::value(std::string_view key) {
  // A null result here means an error is recorded, since a null argument is itself refused as
  // missing.
  const auto* value = required(key);
  return value ? *value : nlohmann::json();
}

std::optional<nlohmann::json> CommandArgs::optional_record_list(std::string_view key) {
  const auto* value = optional(key);
  if (!value) return std::nullopt;
  // nullopt stands for both an absent key and a wrong type; only the second sets the error.
  if (!value->is_array()) return wrong_type(key, *value, "a sequence of maps"), std::nullopt;
  for (const auto& item : *value)
    if (!item.is_object()) return wrong_type(key, item, "a map"), std::nullopt;
  return *value;
}

std::optional<std::uint32_t> CommandArgs::optional_u32(std::string_view key) {
  const auto* value = optional(key);
  if (!value) return std::nullopt;
  // A non-negative number may be stored as signed or unsigned, so both are accepted. The test also
  // shields the get() below from strings and other types, on which it would throw. 4294967295
  // passes, 4294967296 is refused.
  const bool fits = value->is_number_unsigned() ||
                    (value->is_number_integer() && value->get<std::int64_t>() >= 0);
  if (!fits || value->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max())
    return wrong_type(key, *value, "u32"), std::nullopt;
  return static_cast<std::uint32_t>(value->get<std::uint64_t>());
}

}  // namespace brivel
