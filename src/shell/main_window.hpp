// Window `main`: a GTK window holding the web view that shows the embedded application. The web
// view gets the bridge script, stays on the app origin and never opens a second view; links the user
// followed out of it go to the refused-link handler.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string>
#include <string_view>

#include "config/app_config.hpp"
#include "config/window_icon.hpp"

namespace brivel {

// Gets each link the user followed that the navigation policy kept out of the view.
using RefusedLinkHandler = std::function<void(std::string_view uri)>;

class MainWindow {
 public:
  MainWindow(const WindowConfig& config, const WindowIcon& icon, WebKitWebContext* context,
             const std::string& bridge_script, RefusedLinkHandler on_refused_link);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  GtkWindow* window() const { return window_; }
  WebKitWebView* view() const { return view_; }
  // Shows the window and asks for the input focus.
  void present();
  // Loads an application path ("index.html") from the app origin.
  void load(const std::string& app_path);
  // False: touchpad pinches reach the page as gesture events and WebKit does not magnify the page.
  bool page_magnification() const;

 private:
  RefusedLinkHandler on_refused_link_;
  GtkWindow* window_;
  WebKitWebView* view_;
};

}  // namespace brivel
