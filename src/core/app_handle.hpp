// What commands, the setup step and the second-launch handler reach of the running application.
// lib's Application implements it; unit tests use plugins' FakeAppHandle. The configuration, the
// policy and the file-system scope come from higher layers and are only named here.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

// GTK's own declaration, so that the commands need not include GTK.
typedef struct _GtkWindow GtkWindow;

namespace brivel {

struct AppConfig;
class FsScope;
class PendingOpen;
struct PermissionPolicy;

class AppHandle {
 public:
  virtual ~AppHandle() = default;

  virtual const AppConfig& config() const = 0;
  virtual PendingOpen& pending_open() = 0;
  virtual FsScope& fs_scope() = 0;
  // The build-time policy the plugin commands are checked against.
  virtual const PermissionPolicy& permission_policy() const = 0;
  // Sends an event to every page of the application; callable from any thread, failures are ignored.
  virtual void emit(std::string_view event, const nlohmann::json& payload) = 0;
  // Asks the window with that label to take the input focus; callable from any thread.
  virtual void focus_window(std::string_view label) = 0;
  // The GTK window of window `main`, or null while there is none; user-interface thread only.
  virtual GtkWindow* main_gtk_window() = 0;
};

}  // namespace brivel
