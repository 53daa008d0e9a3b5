/*
 * Stores a flag on the window as GObject data; while it is set, a delete request becomes an event
 * for the page and the window stays open. The flag is dropped when the web process ends and before
 * a deliberate close.
 */
#include "shell/close_guard.hpp"

#include <nlohmann/json.hpp>

#include "shell/page_events.hpp"

namespace brivel {

namespace {

constexpr const char* kGuardKey = "brivel-close-guard";

gboolean on_delete(GtkWidget* window, GdkEvent*, gpointer view) {
  if (!g_object_get_data(G_OBJECT(window), kGuardKey)) return FALSE;
  emit_to_page(WEBKIT_WEB_VIEW(view), kCloseRequestedEvent, nullptr);
  return TRUE;
}

// A page that is gone can answer nothing: the window must stay closable.
void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer window) {
  set_close_guard(GTK_WINDOW(window), false);
}

}  // namespace

void install_close_guard(GtkWindow* window, WebKitWebView* view) {
  g_signal_connect(window, "delete-event", G_CALLBACK(on_delete), view);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), window);
}

void set_close_guard(GtkWindow* window, bool enabled) {
  g_object_set_data(G_OBJECT(window), kGuardKey, enabled ? GINT_TO_POINTER(1) : nullptr);
}

void close_guarded_window(GtkWindow* window) {
  // The close below raises `delete-event` again, and with the flag still set on_delete would
  // refuse it.
  set_close_guard(window, false);
  gtk_window_close(window);
}

}  // namespace brivel
