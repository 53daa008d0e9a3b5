// The one handler through which the page calls the program's own native code. A command is a name,
// the thread it runs on and a body; bodies read their arguments with CommandArgs and answer JSON,
// raw bytes or an error value. Each feature registers its commands from its own folder.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/result.hpp"

namespace brivel {

class AppHandle;

using Bytes = std::vector<std::uint8_t>;
using Answer = std::variant<nlohmann::json, Bytes>;
// The error value is a plain message string, or {code, message} for the credential commands.
using CommandResult = Result<Answer, nlohmann::json>;
using CommandBody = std::function<CommandResult(const nlohmann::json& args, AppHandle& app)>;
using Responder = std::function<void(CommandResult)>;

enum class CommandThread {
  Ui,      // runs at once on the user-interface thread
  Worker,  // runs on the worker pool; its answer comes back on the user-interface thread
};

class CommandRegistry {
 public:
  void add(std::string name, CommandThread thread, CommandBody body);
  bool contains(std::string_view name) const;

  // Answers through `respond` exactly once, always on the calling (user-interface) thread: at once
  // for UI commands, unknown names and failures to start; later for worker commands. A body that
  // throws answers an error; nothing crosses this boundary.
  void dispatch(std::string_view name, nlohmann::json args, AppHandle& app, Responder respond) const;

 private:
  struct Command {
    CommandThread thread;
    CommandBody body;
  };
  std::map<std::string, Command, std::less<>> commands_;
};

// Runs `body` and turns an exception into the error "command <name> failed: <what>".
CommandResult run_guarded(std::string_view name, const CommandBody& body, const nlohmann::json& args, AppHandle& app);

class CommandArgs;

// The error text of a command whose feature is not built yet.
std::string not_available_yet(std::string_view name);

// The answer of a command whose feature is not built yet, once its arguments were read: the
// argument error when there is one, else `own_error`.
CommandResult unavailable_after_args(const CommandArgs& args, nlohmann::json own_error);

}  // namespace brivel
