// Whether the page may use a path with one file-system command: the request path is made absolute
// (joined to a named base folder when relative), resolved through its links, and must match an
// allowed pattern of the command's scopes and no denied one, or lie in the run-time allowance.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "config/permission_policy.hpp"
#include "core/result.hpp"
#include "plugins/fs_scope.hpp"
#include "plugins/path_pattern.hpp"

namespace brivel {

// "AppLocalData", "LocalData", "Home" or "Runtime" name the folders of the scope variables.
Result<std::filesystem::path, std::string> request_path(const std::string& path, const std::optional<std::string>& base,
                                                        const PathVariables& variables);

bool path_in_scope(const PolicyScope& scopes, const PathVariables& variables, const std::filesystem::path& resolved);

// Whether a link named last in the path is followed (reads, writes) or is itself the subject (removal).
enum class LastLink { Follow, Keep };

// The resolved path, or "forbidden path: <path>" naming the path as the page gave it (joined).
Result<std::filesystem::path, std::string> allowed_path(const PolicyScope& scopes, const FsScope& granted,
                                                        const PathVariables& variables, const std::string& path,
                                                        const std::optional<std::string>& base,
                                                        LastLink last_link = LastLink::Follow);

}  // namespace brivel
