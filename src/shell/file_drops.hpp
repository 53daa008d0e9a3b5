// Files dropped on the web view from a file manager. WebKitGTK hands the page neither the files nor their
// paths, so the host reads the dropped file list itself and passes the local paths on, with the drop point
// in the view's coordinates. WebKit still sees the drop; the navigation policy keeps the page where it is.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>
#include <vector>

namespace brivel {

// Sent to the page with the dropped files' paths and the drop point: {"paths", "x", "y"}.
inline constexpr const char* kFilesDroppedEvent = "files-dropped";

using FileDropHandler = std::function<void(const std::vector<std::string>& paths, int x, int y)>;

// Local file paths of a text/uri-list; other URIs are left out.
std::vector<std::string> local_paths_of_uri_list(const char* const* uris);

void forward_file_drops(WebKitWebView* view, FileDropHandler handler);

}  // namespace brivel
