// Where a download from the page is saved: a plain file name (never a path) in the downloads
// folder, with " (2)", " (3)", … before the extension when the name is taken.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace brivel {

// The suggested name without folders, control characters or leading dots; "download" when nothing is left.
std::string download_file_name(std::string_view suggested);

// A path in `folder` for the name that no file uses yet.
std::filesystem::path free_download_path(const std::filesystem::path& folder, std::string_view suggested);

// The user's download folder (XDG), else "Downloads" in the home folder.
std::filesystem::path download_folder();

}  // namespace brivel
