// Key handling of a window that shows the page: the page gets every key first, and a menu
// accelerator fires only for a key the page left alone. So Backspace, "[" or Shift+A typed into a
// text field of the page only type, while the same keys on the canvas still reach the menu.
#pragma once

#include <gtk/gtk.h>

namespace brivel::menu {

// Idempotent per window.
void give_page_keys_first(GtkWindow* window);

}  // namespace brivel::menu
