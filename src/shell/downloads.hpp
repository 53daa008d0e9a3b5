// Downloads the page starts (a link with a `download` name, a blob handed over by the page): saved
// in the user's download folder under a free name, then reported to the page with the event
// `download-finished` {uri, ok, path or error}, so the page knows whether its bytes reached a file.
#pragma once

#include <webkit2/webkit2.h>

namespace brivel {

inline constexpr const char* kDownloadFinishedEvent = "download-finished";

// Reports go to `view`, which must outlive the context's downloads.
void handle_downloads(WebKitWebContext* context, WebKitWebView* view);

}  // namespace brivel
