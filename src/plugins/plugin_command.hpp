// What every plugin command shares: the scopes it runs with and the shape of its answers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "config/permission_policy.hpp"
#include "core/app_handle.hpp"
#include "core/command_registry.hpp"

namespace brivel {

// The scopes window `main` has for the command `key`; a refusal is the policy's error text.
Result<PolicyScope, std::string> plugin_scopes(AppHandle& app, std::string_view key);

inline CommandResult fail(std::string message) {
  return Err(nlohmann::json(std::move(message)));
}

inline CommandResult answer(nlohmann::json value = nullptr) {
  return Answer(std::move(value));
}

using EventSender = std::function<void(const nlohmann::json& payload)>;

// Starts a resource whose events name it by id (a watch, a child process): `start` gets a sender
// that tags each payload with the id `start` answers, and sends it as `event` to the page. Answers
// the id, or the error of the start. Events arrive later on the same thread, never during `start`.
template <class Start>
CommandResult start_with_events(AppHandle& app, std::string event, Start start) {
  auto id = std::make_shared<std::uint32_t>(0);
  auto started = start(EventSender([&app, event = std::move(event), id](const nlohmann::json& payload) {
    nlohmann::json tagged = payload;
    tagged["id"] = *id;
    app.emit(event, tagged);
  }));
  if (!started) return fail(started.error());
  *id = started.value();
  return answer(started.value());
}

}  // namespace brivel
