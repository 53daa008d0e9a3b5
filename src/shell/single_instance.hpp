// One instance per user session. The first launch owns the application identifier on the D-Bus
// session bus and exports "org.SingleInstance.DBus" with ExecuteCallback(as argv, s cwd); a later
// launch calls that method with its own arguments and working directory and then exits.
#pragma once

#include <gio/gio.h>

#include <functional>
#include <string>
#include <vector>

#include "core/result.hpp"

namespace brivel {

class SingleInstance {
 public:
  using SecondLaunch = std::function<void(std::vector<std::string> argv, std::string cwd)>;
  enum class Role {
    Primary,    // this process owns the name; second launches reach `on_second_launch`
    Forwarded,  // another instance runs and took our arguments: exit 0
    Alone,      // no session bus: run without single-instance forwarding
  };

  SingleInstance(std::string bus_name, SecondLaunch on_second_launch);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Claims the name, or forwards `argv` and `cwd` to its owner. An error means the running
  // instance could not be reached.
  Result<Role, std::string> claim(const std::vector<std::string>& argv, const std::string& cwd);
  // Why the role is Alone.
  const std::string& alone_reason() const { return alone_reason_; }

 private:
  static void on_method_call(GDBusConnection*, const char*, const char*, const char*, const char* method,
                             GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self);
  Result<Role, std::string> forward(const std::vector<std::string>& argv, const std::string& cwd);

  Role alone(std::string reason);

  std::string bus_name_;
  std::string alone_reason_;
  SecondLaunch on_second_launch_;
  GDBusConnection* connection_ = nullptr;
  guint registration_ = 0;
};

}  // namespace brivel
