#include "menu/page_first_keys.hpp"

namespace brivel::menu {
namespace {

constexpr const char* kInstalledKey = "brivel-page-first-keys";

// The web view takes every key and answers later; a key the page did not handle is sent to the
// window once more, and on that second pass the focus chain declines it and the accelerators run.
gboolean on_key_press(GtkWidget* widget, GdkEventKey* event, gpointer) {
  GtkWindow* window = GTK_WINDOW(widget);
  if (gtk_window_propagate_key_event(window, event)) return TRUE;
  gtk_window_activate_key(window, event);
  // Always handled here: the window's own handler would hand the key to the page a second time.
  return TRUE;
}

}  // namespace

void give_page_keys_first(GtkWindow* window) {
  if (g_object_get_data(G_OBJECT(window), kInstalledKey)) return;
  g_object_set_data(G_OBJECT(window), kInstalledKey, GINT_TO_POINTER(1));
  g_signal_connect(window, "key-press-event", G_CALLBACK(on_key_press), nullptr);
}

}  // namespace brivel::menu
