/*
 * Decides whether a path sent by the page may be used, and returns the resolved path that was
 * checked. request_path makes the text absolute and normal, allowed_path resolves it, and the
 * result must match the policy's patterns or a run-time grant. Callers should work with the
 * returned path, not the one they passed in.
 */
#include "plugins/fs_access.hpp"

namespace brivel {

namespace fs = std::filesystem;

namespace {

// Entries without a string "path", or whose pattern cannot be expanded, match nothing.
bool matches_any(const std::vector<nlohmann::json>& values, const PathVariables& variables, const std::string& path) {
  for (const auto& value : values) {
    if (!value.is_object() || !value.contains("path") || !value["path"].is_string()) continue;
    const auto pattern = expand_path_pattern(value["path"].get<std::string>(), variables);
    if (pattern && path_pattern_match(*pattern, path)) return true;
  }
  return false;
}

}  // namespace

Result<fs::path, std::string> request_path(const std::string& path, const std::optional<std::string>& base,
                                           const PathVariables& variables) {
  // The system calls take C strings, which would end at the NUL and name a different file from the
  // one checked.
  if (path.find('\0') != std::string::npos) return Err(std::string("invalid path: it contains a NUL character"));
  fs::path joined(path);
  if (base) {
    std::optional<std::string> folder;
    if (*base == "AppLocalData") folder = variables.app_local_data;
    if (*base == "LocalData") folder = variables.local_data;
    if (*base == "Home") folder = variables.home;
    if (*base == "Runtime") folder = variables.runtime;
    if (!folder) return Err("unknown base folder: " + *base);
    // Joining an absolute path replaces the folder, so "/tmp/a" with base "Home" stays "/tmp/a".
    joined = fs::path(*folder) / joined;
  }
  if (!joined.is_absolute()) return Err("path must be absolute: " + path);
  return joined.lexically_normal();
}

bool path_in_scope(const PolicyScope& scopes, const PathVariables& variables, const fs::path& resolved) {
  const std::string text = resolved.string();
  // A deny match wins over any allow match, and an empty allow list permits nothing.
  return matches_any(scopes.allow, variables, text) && !matches_any(scopes.deny, variables, text);
}

Result<fs::path, std::string> allowed_path(const PolicyScope& scopes, const FsScope& granted,
                                           const PathVariables& variables, const std::string& path,
                                           const std::optional<std::string>& base, LastLink last_link) {
  auto joined = request_path(path, base, variables);
  if (!joined) return joined;
  const fs::path& given = joined.value();
  // With Keep, just the parent is resolved and the last name is put back, so a link is addressed
  // itself and not its target. A path ending in a slash has no last name and is resolved whole.
  const bool keep_name = last_link == LastLink::Keep && given.has_filename();
  const fs::path resolved =
      keep_name ? resolved_path(given.parent_path()) / given.filename() : resolved_path(given);
  // A grant is enough by itself, even where the policy's patterns do not admit the path.
  if (path_in_scope(scopes, variables, resolved) || granted.is_allowed(resolved)) return resolved;
  return Err("forbidden path: " + joined.value().string());
}

}  // namespace brivel
