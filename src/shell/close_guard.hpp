// Window `main` never drops unsaved work on a close request: while the page says it holds unsaved
// work, the request is handed to the page as `close-requested`, and the page closes the window
// itself once the user has answered.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace brivel {

inline constexpr const char* kCloseRequestedEvent = "close-requested";

void install_close_guard(GtkWindow* window, WebKitWebView* view);
void set_close_guard(GtkWindow* window, bool enabled);
// Closes the window without asking the page again.
void close_guarded_window(GtkWindow* window);

}  // namespace brivel
