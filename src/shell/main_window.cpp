/*
 * Builds the window and its web view, with the bridge script installed before any page loads.
 * Navigation requests pass through on_decide_policy, which ignores those the policy refuses and
 * hands links the user followed to the stored handler. The signal handler holds the address of
 * that member, so the destructor disconnects it before the object goes away. The window and the
 * view each carry a reference of their own, which keeps both pointers valid after the user has
 * closed the window.
 */
#include "shell/main_window.hpp"

#include <utility>

#include "shell/navigation_policy.hpp"
#include "shell/pinch_gestures.hpp"

namespace brivel {

namespace {

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer on_refused_link) {
  // Returning FALSE leaves other decisions, such as those about responses, to WebKit's default
  // handling.
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
    return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // A new-window request is refused whatever its address, so even a link into the app can reach
  // the handler this way.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION || !uri || !navigation_allowed(uri)) {
    webkit_policy_decision_ignore(decision);
    // Only links the user followed: a script cannot make the program open pages on its own.
    if (uri && webkit_navigation_action_is_user_gesture(action))
      (*static_cast<const RefusedLinkHandler*>(on_refused_link))(uri);
    return TRUE;
  }
  return FALSE;
}

// window.open and target=_blank: no second web view.
GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) {
  return nullptr;
}

// A directory's index page is addressed by the directory, so the page's router sees "/" rather than
// "/index.html"; the app scheme serves index.html for it.
std::string app_page_uri(std::string_view app_path) {
  constexpr std::string_view kIndex = "index.html";
  // "index.html" becomes "" and "docs/index.html" becomes "docs/", while "myindex.html" stays
  // whole because the name must follow a slash or be the entire path.
  if (app_path == kIndex || app_path.ends_with("/" + std::string(kIndex))) app_path.remove_suffix(kIndex.size());
  return std::string(kAppOrigin) + "/" + std::string(app_path);
}

GdkPixbuf* icon_pixbuf(const WindowIcon& icon) {
  // The bytes are not copied: the pixbuf reads straight from `icon.rgba`, which must stay alive
  // and unchanged for as long as the pixbuf is in use.
  g_autoptr(GBytes) pixels = g_bytes_new_static(icon.rgba.data(), icon.rgba.size());
  // Rows are tightly packed at four bytes a pixel, so an icon 32 pixels wide has a stride of 128
  // bytes.
  return gdk_pixbuf_new_from_bytes(pixels, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icon.width),
                                   static_cast<int>(icon.height), static_cast<int>(icon.width * 4));
}

}  // namespace

MainWindow::MainWindow(const WindowConfig& config, const WindowIcon& icon, WebKitWebContext* context,
                       const std::string& bridge_script, RefusedLinkHandler on_refused_link)
    : on_refused_link_(std::move(on_refused_link)) {
  g_autoptr(WebKitUserContentManager) content = webkit_user_content_manager_new();
  const std::string app_pages = std::string(kAppOrigin) + "/*";
  // WebKit reads the list up to the null entry; the pattern limits the script to pages of the app
  // origin.
  const char* allow_list[] = {app_pages.c_str(), nullptr};
  g_autoptr(WebKitUserScript) script =
      webkit_user_script_new(bridge_script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr);
  webkit_user_content_manager_add_script(content, script);

  // Both widgets are kept referenced until the destructor, also after the user closed the window.
  view_ = WEBKIT_WEB_VIEW(g_object_ref_sink(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content, nullptr)));
  WebKitSettings* settings = webkit_web_view_get_settings(view_);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
#ifdef BRIVEL_TEST_HOOKS
  webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);
#endif
  // The member's address is passed, which stays right because the class cannot be copied or moved.
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), &on_refused_link_);
  g_signal_connect(view_, "create", G_CALLBACK(on_create), nullptr);
  route_pinch_to_page(view_);

  window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(window_, config.title.c_str());
  gtk_window_set_default_size(window_, static_cast<int>(config.width), static_cast<int>(config.height));
  gtk_window_set_position(window_, config.centred ? GTK_WIN_POS_CENTER : GTK_WIN_POS_NONE);
  g_autoptr(GdkPixbuf) pixbuf = icon_pixbuf(icon);
  gtk_window_set_icon(window_, pixbuf);
  if (config.full_screen) gtk_window_fullscreen(window_);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  // GTK owns the first reference to a toplevel and drops it on destroy; this one belongs to the
  // object.
  g_object_ref(window_);
  gtk_widget_show_all(GTK_WIDGET(window_));
}

MainWindow::~MainWindow() {
  // WebKit may hold the view past this object, which owns the handler.
  g_signal_handlers_disconnect_by_data(view_, &on_refused_link_);
  // Destroying a window the user has already closed is harmless, since the reference taken in the
  // constructor keeps the object valid.
  gtk_widget_destroy(GTK_WIDGET(window_));
  g_object_unref(window_);
  g_object_unref(view_);
}

void MainWindow::present() {
  gtk_window_present(window_);
}

bool MainWindow::page_magnification() const {
  return !routes_pinch_to_page(view_);
}

void MainWindow::load(const std::string& app_path) {
  webkit_web_view_load_uri(view_, app_page_uri(app_path).c_str());
}

}  // namespace brivel
