#include "menu/native_menu_bar.hpp"

#include "menu/accelerator.hpp"

namespace brivel::menu {
namespace {

constexpr const char* kIdKey = "brivel-menu-id";

void add_accelerator(GtkWidget* item, GtkAccelGroup* accelerators, const std::optional<std::string>& text) {
  if (!text) return;
  std::optional<std::string> gtk_text = gtk_accelerator(*text);
  if (!gtk_text) return;
  guint key = 0;
  GdkModifierType modifiers{};
  gtk_accelerator_parse(gtk_text->c_str(), &key, &modifiers);
  if (key != 0) gtk_widget_add_accelerator(item, "activate", accelerators, key, modifiers, GTK_ACCEL_VISIBLE);
}

}  // namespace

NativeMenuBar::NativeMenuBar(std::vector<MenuNode> menus, GtkAccelGroup* accelerators, Activated on_activate)
    : menus_(std::move(menus)), accelerators_(accelerators), on_activate_(std::move(on_activate)) {
  bar_ = GTK_WIDGET(g_object_ref_sink(gtk_menu_bar_new()));
  for (const MenuNode& menu : menus_) append(GTK_MENU_SHELL(bar_), menu);
  gtk_widget_show_all(bar_);
}

NativeMenuBar::~NativeMenuBar() {
  gtk_widget_destroy(bar_);
  g_object_unref(bar_);
}

void NativeMenuBar::append(GtkMenuShell* shell, const MenuNode& node) {
  GtkWidget* item = nullptr;
  switch (node.kind) {
    case MenuNodeKind::Separator: item = gtk_separator_menu_item_new(); break;
    case MenuNodeKind::Check:
      item = gtk_check_menu_item_new_with_label(node.label.c_str());
      // Check items start checked on every build; the page sends the marks it keeps.
      gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), TRUE);
      break;
    case MenuNodeKind::Item:
    case MenuNodeKind::Submenu: item = gtk_menu_item_new_with_label(node.label.c_str()); break;
  }
  widgets_.push_back(item);
  gtk_widget_set_sensitive(item, node.enabled);
  gtk_menu_shell_append(shell, item);

  if (node.kind == MenuNodeKind::Submenu) {
    // A submenu title opens its menu; it is never an activation of its own.
    GtkWidget* submenu = gtk_menu_new();
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), submenu);
    g_signal_connect(submenu, "hide", G_CALLBACK(on_menu_hidden), this);
    for (const MenuNode& child : node.children) append(GTK_MENU_SHELL(submenu), child);
    return;
  }
  if (node.kind == MenuNodeKind::Separator) return;
  add_accelerator(item, accelerators_, node.accelerator);
  if (node.id) {
    g_object_set_data(G_OBJECT(item), kIdKey, const_cast<std::string*>(&*node.id));
    g_signal_connect(item, "activate", G_CALLBACK(on_item_activate), this);
  }
}

// Without a compositing window manager the area a closed menu covered is exposed, and the web view
// answers the expose with its last frame only on a full redraw of the window.
void NativeMenuBar::on_menu_hidden(GtkWidget*, gpointer self) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(static_cast<NativeMenuBar*>(self)->bar_);
  if (gtk_widget_is_toplevel(toplevel)) gtk_widget_queue_draw(toplevel);
}

void NativeMenuBar::on_item_activate(GtkMenuItem* item, gpointer self) {
  auto* bar = static_cast<NativeMenuBar*>(self);
  if (bar->setting_from_page_) return;
  const auto* id = static_cast<const std::string*>(g_object_get_data(G_OBJECT(item), kIdKey));
  if (id) bar->on_activate_(*id);
}

Result<bool, std::string> NativeMenuBar::checked(std::string_view id) const {
  auto found = find_check_item(menus_, id);
  if (!found) return Err{found.error()};
  return gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(widgets_[found.value().index])) != FALSE;
}

Result<std::monostate, std::string> NativeMenuBar::set_checked(std::string_view id, bool checked) {
  auto found = find_check_item(menus_, id);
  if (!found) return Err{found.error()};
  // GTK activates a check item whose state changes; that must not come back to the page as a click.
  setting_from_page_ = true;
  gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(widgets_[found.value().index]), checked);
  setting_from_page_ = false;
  return std::monostate{};
}

bool NativeMenuBar::activate(std::string_view id) {
  const std::optional<FoundNode> found = find_menu_node(menus_, id);
  if (!found || !found->node->enabled || found->node->kind == MenuNodeKind::Submenu) return false;
  gtk_menu_item_activate(GTK_MENU_ITEM(widgets_[found->index]));
  return true;
}

}  // namespace brivel::menu
