// Documents named on the command line or by later launches go to the pending-open queue. Only
// existing regular `.fig` / `.pen` files get in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brivel {

class AppHandle;

inline constexpr const char* kOpenAssociatedFilesEvent = "open-associated-files";

// A switch (starting with "-") gives nothing; a URL with no host, an empty one or "localhost" gives
// its decoded path; anything else is a path, joined to `cwd` when relative.
std::optional<std::filesystem::path> path_from_arg(std::string_view arg, const std::filesystem::path& cwd);

// The canonical path when it names a regular file with the extension fig or pen (any case).
std::optional<std::filesystem::path> file_association_path(const std::filesystem::path& path);

// Applies both to every argument in order; rejected arguments are dropped, duplicates kept.
std::vector<std::filesystem::path> open_paths_from_args(const std::vector<std::string>& args,
                                                        const std::filesystem::path& cwd);

// Grants each file to the file-system scope and queues it; when anything was queued, tells the page
// ("open-associated-files", payload null) and asks window `main` for focus.
void queue_open_paths(AppHandle& app, const std::vector<std::filesystem::path>& paths);

}  // namespace brivel
