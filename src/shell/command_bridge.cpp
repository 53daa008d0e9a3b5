/*
 * Serves one bridge request from start to finish: handle() checks the caller, decodes the command
 * name, parses the body into an argument object, consults the permission policy for plugin
 * commands and dispatches through the registry. Each refusal on the way finishes the request and
 * returns, so a command runs only after all checks have passed. The result may come later through
 * a callback, which answer() turns into a status and a body.
 */
#include "shell/command_bridge.hpp"

#include <memory>
#include <optional>
#include <string_view>

#include "config/app_config.hpp"
#include "config/permission_policy.hpp"
#include "core/app_handle.hpp"
#include "core/bounded_json.hpp"
#include "core/command_registry.hpp"
#include "core/text_encoding.hpp"
#include "shell/bridge_access.hpp"
#include "shell/bridge_script.hpp"
#include "shell/scheme_response.hpp"

namespace brivel {

namespace {

using RequestRef = std::shared_ptr<WebKitURISchemeRequest>;

// The view points into the request's own headers, so it must not outlive the request. nullopt
// means the header is absent, while a header sent without a value gives an empty view.
std::optional<std::string_view> header(WebKitURISchemeRequest* request, const char* name) {
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* value = headers ? soup_message_headers_get_one(headers, name) : nullptr;
  if (!value) return std::nullopt;
  return std::string_view(value);
}

// A missing body and a failed read both come back as an empty string, which goes to the parser
// like any other text.
std::string read_body(WebKitURISchemeRequest* request) {
  GInputStream* body = webkit_uri_scheme_request_get_http_body(request);
  if (!body) return {};
  g_autoptr(GOutputStream) sink = g_memory_output_stream_new_resizable();
  if (g_output_stream_splice(sink, body, G_OUTPUT_STREAM_SPLICE_CLOSE_TARGET, nullptr, nullptr) < 0) return {};
  const auto* data = static_cast<const char*>(g_memory_output_stream_get_data(G_MEMORY_OUTPUT_STREAM(sink)));
  return {data, g_memory_output_stream_get_data_size(G_MEMORY_OUTPUT_STREAM(sink))};
}

std::vector<std::uint8_t> json_body(const nlohmann::json& value) {
  // Without the `replace` handler dump() throws on a string that is not valid UTF-8; with it, the
  // bad bytes become U+FFFD and an answer still goes out.
  const std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return {text.begin(), text.end()};
}

void answer(WebKitURISchemeRequest* request, CommandResult result) {
  if (!result) {
    finish_scheme_request(request, 400, "application/json", json_body(result.error()));
    return;
  }
  // Bytes are moved out of the result and skip JSON altogether; the other alternative is
  // serialised below.
  if (auto* bytes = std::get_if<Bytes>(&result.value())) {
    finish_scheme_request(request, 200, "application/octet-stream", std::move(*bytes));
    return;
  }
  finish_scheme_request(request, 200, "application/json", json_body(std::get<nlohmann::json>(result.value())));
}

}  // namespace

CommandBridge::CommandBridge(const CommandRegistry& registry, AppHandle& app, std::string token)
    : registry_(registry), app_(app), token_(std::move(token)) {}

// Until set_main_view() has been called, the view comparison is false for every request and the
// page address is empty.
bool CommandBridge::allowed(WebKitURISchemeRequest* request) const {
  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  const char* page = main_view_ ? webkit_web_view_get_uri(main_view_) : nullptr;
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  return bridge_request_allowed({method ? method : "", header(request, "Origin"),
                                 header(request, std::string(kBridgeTokenHeader).c_str()),
                                 view != nullptr && view == main_view_, page ? page : ""},
                                token_);
}

void CommandBridge::handle(WebKitURISchemeRequest* request, std::string_view encoded_command) {
  if (!allowed(request)) {
    finish_scheme_request(request, 403, "text/plain; charset=utf-8", {'f', 'o', 'r', 'b', 'i', 'd', 'd', 'e', 'n'});
    return;
  }
  // Percent-decoding can produce arbitrary bytes, so the name is made valid UTF-8 afterwards,
  // before it is looked up or quoted in an error.
  const std::string command = utf8_lossy(percent_decode(encoded_command));
  auto args = parse_bounded_json(read_body(request));
  // Valid JSON that is not an object, such as `[1]` or `null`, is refused just like unparsable
  // text.
  if (!args || !args->is_object()) {
    answer(request, Err(nlohmann::json("invalid args for command `" + command + "`: expected a map of arguments nested at most " +
                                       std::to_string(kMaxJsonDepth) + " levels deep")));
    return;
  }
  // Plugin commands run only when the policy grants them to window `main` (the only caller let in).
  if (is_plugin_command(command)) {
    if (auto granted = PolicyChecker(app_.permission_policy()).check(command, kMainWindow); !granted) {
      answer(request, Err(nlohmann::json(granted.error())));
      return;
    }
  }
  // The request stays alive until the (possibly later) answer.
  RequestRef held(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request)), g_object_unref);
  // The callback's copy of `held` keeps the reference taken above, and the last copy to go
  // releases it.
  registry_.dispatch(command, std::move(*args), app_, [held](CommandResult result) { answer(held.get(), std::move(result)); });
}

}  // namespace brivel
