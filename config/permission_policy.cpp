/*
 * Turns a table of command groups into the permission policy and answers whether a window may run
 * a plugin command. make_permission_policy expands each group into keys such as "plugin:fs|stat"
 * with a grant, then files the scope values under the numbers the grants carry.
 * PolicyChecker::check looks the key up, keeps the grants whose pattern matches the window, and
 * joins their scopes with the plugin's global one. A key without an entry is refused, so a new
 * command stays closed until the table names it.
 */
#include "config/permission_policy.hpp"

#include <initializer_list>

#include "config/app_config.hpp"
#include "config/argument_validators.hpp"

namespace brivel {

namespace {

using nlohmann::json;

// Command scope numbers.
enum Scope : int {
  kReadFile,
  kConnectionFile,  // read_text_file: only the automation server's connection file
  kWriteFile,       // open, write, write_file
  kExists,
  kMkdir,
  kRemove,
  kWatch,
  kStat,
  kSpawn,
};

std::vector<json> paths(std::initializer_list<const char*> patterns) {
  std::vector<json> values;
  for (const char* pattern : patterns) values.push_back({{"path", pattern}});
  return values;
}

std::vector<json> everywhere_and_app_data() {
  return paths({"**", "$APPLOCALDATA/**"});
}

std::vector<json> connection_files() {
  return paths({"$HOME/Library/Application Support/ZavezaDudove/mcp.json", "$LOCALDATA/ZavezaDudove/mcp.json",
                "$RUNTIME/brivel-design/mcp.json", "$HOME/.brivel-design/mcp.json"});
}

// `args` is JSON because an entry takes either a boolean or a list of literal words and validator
// records.
json program(const char* name, json args) {
  return {{"name", name}, {"cmd", name}, {"args", std::move(args)}};
}

// `bun` runs only the agent engine of a development checkout: "run", "<root>/packages/brivel/src/index.ts",
// "acp", with an absolute root that never steps back with "..". `cmd` (the Windows wrapper) is not offered.
std::vector<json> spawnable_programs() {
  const json engine_entry = {{"validator", std::string(kAgentEngineEntryValidator)}};
  return {program("brivel", true),
          program("bun", json::array({"run", engine_entry, "acp"})),
          program("claude-agent-acp", true),
          program("codex-acp", true),
          program("gemini", true),
          program("brivel-design-mcp-http", true),
          program("brivel-design-harness", false)};
}

// One row of the policy table: commands that share a plugin and a scope. The initializer_list does
// not own its elements, so a group is to be used while the table lives, as the loop in
// make_permission_policy does.
struct CommandGroup {
  const char* plugin;
  std::initializer_list<const char*> commands;
  // Without a number the command is still granted, but brings no scope values of its own.
  std::optional<int> scope = std::nullopt;
};

// Grants are appended, so a command named by two groups keeps both: "plugin:dialog|open" ends up
// with two. The window pattern is copied out of the policy here and has to be set before the first
// call.
void allow(PermissionPolicy& policy, const CommandGroup& group) {
  for (const char* command : group.commands) {
    const std::string key = std::string(kPluginCommandPrefix) + group.plugin + "|" + command;
    policy.allowed_commands[key].push_back({policy.window_pattern, group.scope});
  }
}

}  // namespace

// Each star first takes nothing and grows by one character whenever the text after it fails to
// match. Only the last star needs to grow, as it can take up what an earlier one would have. For
// "a*b*c" against "a-b-b-c" the first star takes "-", the second grows to "-b-", and "c" meets the
// end; without that closing "c" in the text, the pattern is left at its last letter and fails.
bool wildcard_match(std::string_view pattern, std::string_view text) {
  // Greedy matching with a single backtrack point: the last "*" seen.
  std::size_t p = 0, t = 0, star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

PermissionPolicy make_permission_policy() {
  PermissionPolicy policy;
  policy.window_pattern = kMainWindow;

  const CommandGroup groups[] = {
      {"app",
       {"bundle_type", "identifier", "name", "register_listener", "remove_listener", "supports_multiple_windows",
        "version", "framework_version"}},
      {"clipboard-manager", {"read_html", "read_text", "write_html", "write_text"}},
      // Granted twice: once by the dialog's default set, once on their own.
      {"dialog", {"message", "open", "save"}},
      {"dialog", {"open", "save"}},
      {"event", {"emit", "emit_to", "listen", "unlisten"}},
      {"fs", {"read_file"}, kReadFile},
      {"fs", {"read_text_file"}, kConnectionFile},
      {"fs", {"open", "write", "write_file"}, kWriteFile},
      {"fs", {"exists"}, kExists},
      {"fs", {"mkdir"}, kMkdir},
      {"fs", {"remove"}, kRemove},
      {"fs", {"watch"}, kWatch},
      {"fs", {"stat"}, kStat},
      {"fs", {"unwatch", "fstat", "seek", "read"}},
      {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
      {"menu",
       {"append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new", "popup", "prepend",
        "remove", "remove_at", "set_accelerator", "set_as_app_menu", "set_as_help_menu_for_nsapp",
        "set_as_window_menu", "set_as_windows_menu_for_nsapp", "set_checked", "set_enabled", "set_icon", "set_text",
        "text"}},
      {"opener", {"open_url", "reveal_item_in_dir"}},
      {"path",
       {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"}},
      {"process", {"exit", "restart"}},
      {"resources", {"close"}},
      {"shell", {"spawn"}, kSpawn},
      {"shell", {"kill", "stdin_write"}},
      {"tray",
       {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_icon_with_as_template",
        "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}},
      {"updater", {"check", "download", "download_and_install", "install"}},
      {"webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
      // Getters and the maximise toggle only: the page cannot move, resize, retitle or close the window.
      {"window",
       {"activity_name",  "available_monitors", "current_monitor",  "cursor_position",  "get_all_windows",
        "inner_position", "inner_size",         "internal_toggle_maximize", "is_always_on_top", "is_closable",
        "is_decorated",   "is_enabled",         "is_focused",       "is_fullscreen",    "is_maximizable",
        "is_maximized",   "is_minimizable",     "is_minimized",     "is_resizable",     "is_visible",
        "monitor_from_point", "outer_position", "outer_size",       "primary_monitor",  "scale_factor",
        "scene_identifier", "theme",            "title"}},
  };
  for (const auto& group : groups) allow(policy, group);

  // Each scope number used in the table needs an entry here: a grant whose number is missing would
  // still allow the command, without values from that grant. `exists` gets the same patterns as
  // `read_text_file`, so both are held to the same files.
  policy.command_scopes = {
      {kReadFile, {everywhere_and_app_data(), {}}}, {kConnectionFile, {connection_files(), {}}},
      {kWriteFile, {everywhere_and_app_data(), {}}}, {kExists, {connection_files(), {}}},
      {kMkdir, {everywhere_and_app_data(), {}}},    {kRemove, {everywhere_and_app_data(), {}}},
      {kWatch, {paths({"**"}), {}}},                {kStat, {paths({"**"}), {}}},
      {kSpawn, {spawnable_programs(), {}}},
  };
  // The key is the bare plugin name, as check cuts it out of the command key.
  policy.global_scopes["opener"] = {
      {{{"url", "mailto:*"}}, {{"url", "tel:*"}}, {{"url", "http://*"}}, {{"url", "https://*"}}}, {}};
  return policy;
}

Result<PolicyScope, std::string> PolicyChecker::check(std::string_view key, std::string_view window) const {
  const auto refused = Err("Command " + std::string(key) + " not allowed by ACL");
  const auto found = policy_.allowed_commands.find(key);
  if (found == policy_.allowed_commands.end()) return refused;
  PolicyScope scopes;
  // Kept apart from the scopes because a granted command may have none: "plugin:fs|fstat" succeeds
  // with two empty lists.
  bool granted = false;
  // The loop does not stop at the first match, since a later grant may add scope values; repeated
  // values are not merged.
  for (const auto& grant : found->second) {
    if (!wildcard_match(grant.window_pattern, window)) continue;
    granted = true;
    if (!grant.scope) continue;
    const auto scope = policy_.command_scopes.find(*grant.scope);
    if (scope == policy_.command_scopes.end()) continue;
    scopes.allow.insert(scopes.allow.end(), scope->second.allow.begin(), scope->second.allow.end());
    scopes.deny.insert(scopes.deny.end(), scope->second.deny.begin(), scope->second.deny.end());
  }
  if (!granted) return refused;
  // Keys built by allow start with the prefix, so the cut stays in range: "plugin:opener|open_url"
  // becomes "opener|open_url" and then "opener".
  const auto rest = key.substr(kPluginCommandPrefix.size());
  if (const auto global = policy_.global_scopes.find(rest.substr(0, rest.find('|')));
      global != policy_.global_scopes.end()) {
    scopes.allow.insert(scopes.allow.end(), global->second.allow.begin(), global->second.allow.end());
    scopes.deny.insert(scopes.deny.end(), global->second.deny.begin(), global->second.deny.end());
  }
  return scopes;
}

}  // namespace brivel
