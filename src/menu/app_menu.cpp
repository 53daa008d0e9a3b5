#include "menu/app_menu.hpp"

#include <memory>

#include "core/app_handle.hpp"
#include "menu/menu_layout.hpp"
#include "menu/menu_schema.hpp"
#include "menu/native_menu_bar.hpp"
#include "menu/page_first_keys.hpp"

namespace brivel {

namespace {

constexpr const char* kMenuBoxKey = "brivel-menu-box";
constexpr const char* kAcceleratorsKey = "brivel-menu-accelerators";

// Only touched on the user-interface thread.
std::unique_ptr<menu::NativeMenuBar> installed;

// The window shows the web view alone until the first menu arrives; then both go into a box,
// menu bar on top.
GtkBox* menu_box(GtkWindow* window) {
  if (auto* box = static_cast<GtkBox*>(g_object_get_data(G_OBJECT(window), kMenuBoxKey))) return box;
  auto* box = GTK_BOX(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0));
  GtkWidget* view = gtk_bin_get_child(GTK_BIN(window));
  if (view) {
    g_object_ref(view);
    gtk_container_remove(GTK_CONTAINER(window), view);
    gtk_box_pack_end(box, view, TRUE, TRUE, 0);
    g_object_unref(view);
  }
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(box));
  gtk_widget_show_all(GTK_WIDGET(box));
  // Moving the view dropped the keyboard focus; the page must have it back, or keys never reach it.
  if (view) gtk_widget_grab_focus(view);
  g_object_set_data(G_OBJECT(window), kMenuBoxKey, box);
  return box;
}

GtkAccelGroup* accelerators(GtkWindow* window) {
  if (auto* group = static_cast<GtkAccelGroup*>(g_object_get_data(G_OBJECT(window), kAcceleratorsKey))) return group;
  GtkAccelGroup* group = gtk_accel_group_new();
  gtk_window_add_accel_group(window, group);
  g_object_set_data_full(G_OBJECT(window), kAcceleratorsKey, group, g_object_unref);
  return group;
}

}  // namespace

Result<std::monostate, std::string> install_app_menu(AppHandle& app, const std::vector<std::string>& recent_files) {
  auto groups = menu::parse_menu_schema(menu::kMenuSchema);
  if (!groups) return Err{groups.error()};
  GtkWindow* window = app.main_gtk_window();
  if (!window) return std::monostate{};

  auto bar = std::make_unique<menu::NativeMenuBar>(
      menu::layout_menu(groups.value(), recent_files), accelerators(window),
      [&app](const std::string& id) { app.emit("menu-event", id); });
  GtkBox* box = menu_box(window);
  installed = std::move(bar);
  gtk_box_pack_start(box, installed->widget(), FALSE, FALSE, 0);
  gtk_box_reorder_child(box, installed->widget(), 0);
  // After the menu bar joined the window, so that its own F10 handling still comes first.
  menu::give_page_keys_first(window);
  return std::monostate{};
}

menu::NativeMenuBar* installed_app_menu() { return installed.get(); }

}  // namespace brivel
