#include "plugins/path_pattern.hpp"

#include <glib.h>

#include <algorithm>
#include <filesystem>
#include <vector>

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

// One step of a pattern: a character (given or escaped with "\\"), "?", "*" or "**".
struct Step {
  enum Kind { Literal, One, Star, Stars } kind;
  char literal;
  std::size_t at;  // where the step begins in the pattern
};

std::vector<Step> steps_of(std::string_view pattern) {
  std::vector<Step> steps;
  for (std::size_t p = 0; p < pattern.size(); ++p) {
    Step step{Step::Literal, pattern[p], p};
    if (pattern[p] == '*') {
      const bool spans = p + 1 < pattern.size() && pattern[p + 1] == '*';
      step.kind = spans ? Step::Stars : Step::Star;
      if (spans) ++p;
    } else if (pattern[p] == '?') {
      step.kind = Step::One;
    } else if (pattern[p] == '\\' && p + 1 < pattern.size()) {
      step.literal = pattern[++p];
    }
    steps.push_back(step);
  }
  return steps;
}

bool is_star(const Step& step) {
  return step.kind == Step::Star || step.kind == Step::Stars;
}

// A star may match nothing, so a live step before one makes the step after it live too.
void skip_empty_stars(const std::vector<Step>& steps, std::vector<char>& live) {
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (live[i] && is_star(steps[i])) live[i + 1] = 1;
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

// The pattern as a row of steps run over the path once, keeping the set of steps reached so far
// (live[i]: the first i steps have consumed the path up to here): O(pattern × path) time, O(pattern)
// memory, whatever the stars, where trying each way a star could end is exponential.
bool path_pattern_match(std::string_view pattern, std::string_view path) {
  const auto steps = steps_of(pattern);
  std::vector<char> live(steps.size() + 1, 0), next(steps.size() + 1, 0);
  live[0] = 1;
  skip_empty_stars(steps, live);
  for (std::size_t t = 0; t < path.size(); ++t) {
    std::fill(next.begin(), next.end(), 0);
    bool any = false;
    const bool may_take = wildcard_may_take(path, t);
    for (std::size_t i = 0; i < steps.size(); ++i) {
      if (!live[i]) continue;
      const Step& step = steps[i];
      const bool takes = step.kind == Step::Literal
                             ? g_ascii_tolower(step.literal) == g_ascii_tolower(path[t])
                             : may_take && (step.kind == Step::Stars || path[t] != '/');
      if (!takes) continue;
      next[is_star(step) ? i : i + 1] = 1;  // a star stays to take more
      any = true;
    }
    if (!any) return false;
    skip_empty_stars(steps, next);
    live.swap(next);
  }
  if (live[steps.size()]) return true;
  // "<folder>/**" against "<folder>": the slash before the "**" is all that is left to match.
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (live[i] && pattern.substr(steps[i].at) == "/**") return true;
  return false;
}

}  // namespace brivel
