/*
 * Wires the command registry, bridge and app scheme together, then creates the web context and
 * window main, and passes events to the page. Until create_windows has made the window, emit and
 * focus_window do nothing. Both hand their work to the user-interface thread, where the window is
 * looked up.
 */
#include "lib/application.hpp"

#include <glib.h>

#include "lib/command_table.hpp"
#include "plugins/opener_plugin.hpp"
#include "shell/bridge_script.hpp"
#include "shell/close_guard.hpp"
#include "shell/downloads.hpp"
#include "shell/file_drops.hpp"
#include "shell/page_events.hpp"
#include "shell/web_context.hpp"

namespace brivel {

namespace {

// Runs `job` on the user-interface thread: at once when called there, else from its main loop.
void on_ui_thread(std::function<void()> job) {
  // On the heap because a queued job runs after this function has returned; the destroy callback
  // below deletes it.
  auto* owned = new std::function<void()>(std::move(job));
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      owned, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace

// Members are built in their declared order, so the registry exists before the bridge that takes
// it, and the bridge before the scheme.
Application::Application(AppContext context)
    : context_(std::move(context)),
      registry_(make_command_registry()),
      bridge_(registry_, *this, new_bridge_token()),
      scheme_(context_.assets, bridge_) {}

Application::~Application() {
  // Reset by hand, since members are destroyed after this body and the window would otherwise
  // outlive this reference to its web context.
  main_window_.reset();
  if (web_context_) g_object_unref(web_context_);
}

void Application::create_windows() {
  web_context_ = new_web_context(context_.config.identifier);
  scheme_.install(web_context_);
  const WindowConfig* config = context_.config.window(kMainWindow);
  if (!config || !config->create_at_start) return;
  main_window_ = std::make_unique<MainWindow>(*config, context_.icon, web_context_, bridge_script(bridge_.token()),
                                              hand_link_to_opener);
  bridge_.set_main_view(main_window_->view());
  handle_downloads(web_context_, main_window_->view());
  install_close_guard(main_window_->window(), main_window_->view());
  forward_file_drops(main_window_->view(), [this](const std::vector<std::string>& paths, int x, int y) {
    // The page may read what the user dropped, and nothing else.
    for (const auto& path : paths) (void)fs_scope_.allow_file(path);
    emit(kFilesDroppedEvent, {{"paths", paths}, {"x", x}, {"y", y}});
  });
  // Loaded after the handlers above are in place, so the page cannot start a download or close
  // request before them.
  main_window_->load(config->url);
  if (config->focused) main_window_->present();
}

void Application::emit(std::string_view event, const nlohmann::json& payload) {
  // The name is copied because the caller's string_view may be gone when a queued job runs.
  on_ui_thread([this, name = std::string(event), payload] {
    if (main_window_) emit_to_page(main_window_->view(), name, payload);
  });
}

void Application::focus_window(std::string_view label) {
  if (label != kMainWindow) return;
  on_ui_thread([this] {
    if (!main_window_) return;
    // Counts only requests that found a window to present.
    ++focus_requests_;
    main_window_->present();
  });
}

}  // namespace brivel
