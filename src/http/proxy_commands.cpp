// The page's HTTP proxy. Until it exists the command answers an error once its argument was read.
#include "http/proxy_commands.hpp"

#include "lib/command_args.hpp"
#include "lib/command_registry.hpp"

namespace brivel {

void register_proxy_commands(CommandRegistry& registry) {
  registry.add("proxy_http_request", CommandThread::Worker, [](const nlohmann::json& json, AppHandle&) -> CommandResult {
    CommandArgs args("proxy_http_request", json);
    args.record("request");
    return unavailable_after_args(args, not_available_yet("proxy_http_request"));
  });
}

}  // namespace brivel
