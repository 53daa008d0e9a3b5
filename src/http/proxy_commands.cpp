// proxy_http_request: one outgoing HTTP(S) exchange for the page, on the worker pool. The answer
// is raw bytes (see encode_response); failures are plain texts.
#include "http/proxy_commands.hpp"

#include "core/command_args.hpp"
#include "core/command_registry.hpp"
#include "http/http_proxy.hpp"
#include "http/proxy_types.hpp"

namespace brivel {

void register_proxy_commands(CommandRegistry& registry) {
  registry.add("proxy_http_request", CommandThread::Worker, [](const nlohmann::json& json, AppHandle&) -> CommandResult {
    CommandArgs args("proxy_http_request", json);
    nlohmann::json value = args.value("request");
    if (args.error()) return Err(nlohmann::json(*args.error()));
    auto request = http::parse_proxy_request(value);
    if (!request) {
      args.reject("request", request.error());
      return Err(nlohmann::json(*args.error()));
    }
    auto response = http::proxy_http_request(request.value());
    if (!response) return Err(nlohmann::json(response.error()));
    return Answer(http::encode_response(response.value()));
  });
}

}  // namespace brivel
