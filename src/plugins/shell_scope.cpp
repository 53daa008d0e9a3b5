/*
 * Decides whether a program name with its arguments is admitted, and answers the command to run
 * for it. Arguments holding a NUL are refused first, then names on the deny list, and only then
 * are the allow entries tried in order until one admits the request. Malformed entries and rules
 * match nothing, so a mistake in an allow entry narrows the scope.
 */
#include "plugins/shell_scope.hpp"

#include "config/argument_validators.hpp"

namespace brivel {

using nlohmann::json;

namespace {

bool argument_matches(const json& rule, const std::string& argument) {
  if (rule.is_string()) return rule.get<std::string>() == argument;
  if (!rule.is_object() || !rule.contains("validator") || !rule["validator"].is_string()) return false;
  return argument_passes(rule["validator"].get<std::string>(), argument);
}

bool arguments_match(const json& rule, const std::vector<std::string>& args) {
  if (rule.is_boolean()) return rule.get<bool>() || args.empty();
  // An entry without `args` arrives here as null and admits the program only without arguments,
  // just as `false` does.
  if (rule.is_null()) return args.empty();
  // The sizes must be equal, so a list rule has no optional items, and `rule[i]` below stays in
  // range.
  if (!rule.is_array() || rule.size() != args.size()) return false;
  for (std::size_t i = 0; i < args.size(); ++i)
    if (!argument_matches(rule[i], args[i])) return false;
  return true;
}

bool entry_admits(const json& entry, const std::string& name, const std::vector<std::string>& args) {
  return entry.is_object() && entry.value("name", json()) == name && entry.contains("cmd") && entry["cmd"].is_string() &&
         arguments_match(entry.value("args", json()), args);
}

}  // namespace

Result<std::string, std::string> program_in_scope(const PolicyScope& scopes, const std::string& name,
                                                  const std::vector<std::string>& args) {
  // A program sees an argument only up to a NUL, so the scope must never check more than that.
  for (const auto& arg : args)
    if (arg.find('\0') != std::string::npos)
      return Err("program not allowed on the configured shell scope: " + name);
  // A deny entry counts by name alone: its `args` are ignored, and it wins over every allow entry
  // of that name.
  for (const auto& entry : scopes.deny)
    if (entry.is_object() && entry.value("name", json()) == name)
      return Err("program not allowed on the configured shell scope: " + name);
  for (const auto& entry : scopes.allow)
    if (entry_admits(entry, name, args)) return entry["cmd"].get<std::string>();
  return Err("program not allowed on the configured shell scope: " + name);
}

}  // namespace brivel
