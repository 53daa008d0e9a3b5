// The desktop secret store for the page. Until the store exists every command answers the
// credential error "unavailable" once its arguments were read.
#include "credentials/credential_commands.hpp"

#include <string>

#include "lib/command_args.hpp"
#include "lib/command_registry.hpp"

namespace brivel {

namespace {

nlohmann::json unavailable_store(std::string_view command) {
  return {{"code", "unavailable"}, {"message", not_available_yet(command)}};
}

}  // namespace

void register_credential_commands(CommandRegistry& registry) {
  for (const char* name : {"credential_read", "credential_remove", "credential_status"}) {
    registry.add(name, CommandThread::Worker, [name](const nlohmann::json& json, AppHandle&) -> CommandResult {
      CommandArgs args(name, json);
      args.record("reference");
      return unavailable_after_args(args, unavailable_store(name));
    });
  }
  registry.add("credential_write", CommandThread::Worker, [](const nlohmann::json& json, AppHandle&) -> CommandResult {
    CommandArgs args("credential_write", json);
    args.record("reference");
    args.string("value");
    return unavailable_after_args(args, unavailable_store("credential_write"));
  });
  registry.add("credential_store_availability", CommandThread::Worker,
               [](const nlohmann::json& json, AppHandle&) -> CommandResult {
                 CommandArgs args("credential_store_availability", json);
                 return unavailable_after_args(args, unavailable_store("credential_store_availability"));
               });
}

}  // namespace brivel
