// The GTK widgets of the application menu, built from the worked-out layout. Activating an item
// reports its id; setting a check mark from the page does not.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/result.hpp"
#include "menu/menu_layout.hpp"

namespace brivel::menu {

class NativeMenuBar {
 public:
  using Activated = std::function<void(const std::string& id)>;

  NativeMenuBar(std::vector<MenuNode> menus, GtkAccelGroup* accelerators, Activated on_activate);
  ~NativeMenuBar();
  NativeMenuBar(const NativeMenuBar&) = delete;
  NativeMenuBar& operator=(const NativeMenuBar&) = delete;

  GtkWidget* widget() const { return bar_; }
  Result<bool, std::string> checked(std::string_view id) const;
  Result<std::monostate, std::string> set_checked(std::string_view id, bool checked);
  // As a click on the item does (a check item toggles); false when no enabled item has that id.
  bool activate(std::string_view id);

 private:
  void append(GtkMenuShell* shell, const MenuNode& node);
  static void on_item_activate(GtkMenuItem* item, gpointer self);
  static void on_menu_hidden(GtkWidget* menu, gpointer self);

  std::vector<MenuNode> menus_;
  GtkAccelGroup* accelerators_;
  Activated on_activate_;
  GtkWidget* bar_;
  std::vector<GtkWidget*> widgets_;  // pre-order, parallel to the nodes of menus_
  bool setting_from_page_ = false;
};

}  // namespace brivel::menu
