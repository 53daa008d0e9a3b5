// The running desktop application: the context, the managed state, the command registry and, once
// the event loop is up, the web context, the app scheme and window `main`.
#pragma once

#include <memory>
#include <string>

#include "core/app_handle.hpp"
#include "core/command_registry.hpp"
#include "core/pending_open.hpp"
#include "lib/app_context.hpp"
#include "plugins/fs_scope.hpp"
#include "shell/app_scheme.hpp"
#include "shell/command_bridge.hpp"
#include "shell/main_window.hpp"

namespace brivel {

class Application : public AppHandle {
 public:
  explicit Application(AppContext context);
  ~Application() override;

  const AppConfig& config() const override { return context_.config; }
  PendingOpen& pending_open() override { return pending_open_; }
  FsScope& fs_scope() override { return fs_scope_; }
  const PermissionPolicy& permission_policy() const override { return context_.policy; }
  void emit(std::string_view event, const nlohmann::json& payload) override;
  void focus_window(std::string_view label) override;
  GtkWindow* main_gtk_window() override { return main_window_ ? main_window_->window() : nullptr; }

  // Creates the web context and every window the configuration creates at start-up; needs GTK.
  void create_windows();
  MainWindow* main_window() const { return main_window_.get(); }
  unsigned focus_requests() const { return focus_requests_; }

 private:
  AppContext context_;
  PendingOpen pending_open_;
  FsScope fs_scope_;
  CommandRegistry registry_;
  CommandBridge bridge_;
  AppScheme scheme_;
  WebKitWebContext* web_context_ = nullptr;
  std::unique_ptr<MainWindow> main_window_;
  unsigned focus_requests_ = 0;
};

}  // namespace brivel
