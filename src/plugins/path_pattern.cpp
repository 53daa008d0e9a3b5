#include "plugins/path_pattern.hpp"

#include <glib.h>

#include <filesystem>

#include "config/app_config.hpp"

namespace brivel {

namespace {

std::string resolved_directory(const std::string& directory) {
  std::error_code error;
  const auto resolved = std::filesystem::weakly_canonical(directory, error);
  return error ? directory : resolved.string();
}

std::string environment_or(const char* name, const char* fallback) {
  const char* value = g_getenv(name);
  return value && *value ? value : fallback;
}

std::string escaped(std::string_view literal) {
  std::string out;
  for (char c : literal) {
    if (c == '*' || c == '?' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

bool component_start(std::string_view path, std::size_t at) {
  return at == 0 || path[at - 1] == '/';
}

// A wildcard may consume path[at] unless it is the dot that begins a component.
bool wildcard_may_take(std::string_view path, std::size_t at) {
  return !(path[at] == '.' && component_start(path, at));
}

bool match_from(std::string_view pattern, std::size_t p, std::string_view path, std::size_t t) {
  while (p < pattern.size()) {
    const char c = pattern[p];
    if (c == '*') {
      const bool spans = p + 1 < pattern.size() && pattern[p + 1] == '*';
      const std::size_t next = p + (spans ? 2 : 1);
      for (std::size_t end = t;; ++end) {
        if (match_from(pattern, next, path, end)) return true;
        if (end == path.size() || !wildcard_may_take(path, end) || (!spans && path[end] == '/')) return false;
      }
    }
    if (t == path.size()) {
      // "<folder>/**" against "<folder>": the slash before the "**" is all that is left to match.
      return pattern.substr(p) == "/**";
    }
    if (c == '?') {
      if (path[t] == '/' || !wildcard_may_take(path, t)) return false;
    } else {
      const char literal = c == '\\' && p + 1 < pattern.size() ? pattern[++p] : c;
      if (g_ascii_tolower(literal) != g_ascii_tolower(path[t])) return false;
    }
    ++p;
    ++t;
  }
  return t == path.size();
}

}  // namespace

PathVariables PathVariables::from_environment() {
  PathVariables variables;
  variables.home = resolved_directory(environment_or("HOME", g_get_home_dir()));
  variables.local_data =
      resolved_directory(environment_or("XDG_DATA_HOME", (variables.home + "/.local/share").c_str()));
  variables.app_local_data = variables.local_data + "/" + kAppIdentifier;
  if (const char* runtime = g_getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
    variables.runtime = resolved_directory(runtime);
  return variables;
}

std::optional<std::string> expand_path_pattern(std::string_view pattern, const PathVariables& variables) {
  if (!pattern.starts_with('$')) return std::string(pattern);
  const auto end = pattern.find('/');
  const auto name = pattern.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
  const std::string rest(end == std::string_view::npos ? std::string_view() : pattern.substr(end));
  if (name == "HOME") return escaped(variables.home) + rest;
  if (name == "LOCALDATA") return escaped(variables.local_data) + rest;
  if (name == "APPLOCALDATA") return escaped(variables.app_local_data) + rest;
  if (name == "RUNTIME" && variables.runtime) return escaped(*variables.runtime) + rest;
  return std::nullopt;
}

bool path_pattern_match(std::string_view pattern, std::string_view path) {
  return match_from(pattern, 0, path, 0);
}

}  // namespace brivel
