// A test stand-in for the running application: records events and focus requests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "config/app_config.hpp"
#include "config/permission_policy.hpp"
#include "core/app_handle.hpp"
#include "core/pending_open.hpp"
#include "plugins/fs_scope.hpp"

namespace brivel {

// Hands out real PendingOpen, FsScope and PermissionPolicy objects, which are public so that a
// test can prepare them before a command and inspect them afterwards. The configuration is fixed
// at construction.
class FakeAppHandle : public AppHandle {
 public:
  explicit FakeAppHandle(AppConfig config = {}) : config_(std::move(config)) {}

  const AppConfig& config() const override { return config_; }
  PendingOpen& pending_open() override { return queue; }
  FsScope& fs_scope() override { return scope; }
  const PermissionPolicy& permission_policy() const override { return policy; }
  void emit(std::string_view event, const nlohmann::json& payload) override {
    events.emplace_back(std::string(event), payload);
  }
  void focus_window(std::string_view label) override { focused.emplace_back(label); }
  // There is no window behind the fake, so code under test must cope with null here.
  GtkWindow* main_gtk_window() override { return nullptr; }

  PendingOpen queue;
  FsScope scope;
  PermissionPolicy policy = make_permission_policy();
  // Events are kept in the order they were emitted, each with a copy of its payload.
  std::vector<std::pair<std::string, nlohmann::json>> events;
  std::vector<std::string> focused;

 private:
  AppConfig config_;
};

}  // namespace brivel
