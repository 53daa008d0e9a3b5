/*
 * Sends JSON arguments through a real CommandRegistry to the registered command and inspects the
 * answer as the page would get it: framed bytes on success, a JSON text on failure. A local server
 * supplies the one successful exchange.
 */
#include "http/proxy_commands.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include "core/command_registry.hpp"
#include "http/test_http_server.hpp"
#include "plugins/fake_app_handle.hpp"

namespace brivel {
namespace {

using nlohmann::json;

CommandResult call(const json& args) {
  CommandRegistry registry;
  register_proxy_commands(registry);
  FakeAppHandle app;
  std::optional<CommandResult> answer;
  // The callback writes to a local by reference, so this function must not return before it has
  // run. The loop below ensures that by blocking in the GLib main context until the answer is set.
  registry.dispatch("proxy_http_request", args, app, [&](CommandResult result) { answer.emplace(std::move(result)); });
  while (!answer) g_main_context_iteration(nullptr, TRUE);
  return std::move(*answer);
}

TEST(ProxyCommand, AnswersTheResponseAsRawBytes) {
  http::TestHttpServer server([](const http::ReceivedRequest&) { return http::CannedResponse{http::http_response(200, {}, "ok")}; });
  auto result = call({{"request", {{"url", server.url("/")}}}});
  ASSERT_TRUE(result) << result.error().dump();
  const auto& bytes = std::get<Bytes>(result.value());
  ASSERT_GT(bytes.size(), 4u);
  // Rebuilds the little-endian length: bytes 44, 1, 0, 0 give 44 + 256 = 300, so the body would
  // start at offset 304.
  std::size_t head = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24;
  EXPECT_EQ(json::parse(bytes.begin() + 4, bytes.begin() + 4 + static_cast<long>(head))["status"], 200);
  EXPECT_EQ(std::string(bytes.begin() + 4 + static_cast<long>(head), bytes.end()), "ok");
}

TEST(ProxyCommand, MalformedRequestsAreArgumentErrorsAndFailuresAreTexts) {
  // Shape errors carry the "invalid args" prefix from CommandArgs, while a failed exchange is
  // passed on bare. The last case also has a zero timeout, yet the scheme is reported first.
  const std::pair<json, std::string> cases[] = {
      {json::object(), "invalid args `request` for command `proxy_http_request`: command proxy_http_request missing required key request"},
      {{{"request", json::object()}}, "invalid args `request` for command `proxy_http_request`: missing field `url`"},
      {{{"request", {{"url", "http://127.0.0.1:9/"}, {"body", {1, 256}}}}},
       "invalid args `request` for command `proxy_http_request`: invalid type for `body`: expected bytes from 0 to 255"},
      {{{"request", {{"url", "ftp://127.0.0.1/"}, {"timeout_ms", 0}}}}, "Only HTTP(S) requests are supported"},
  };
  for (const auto& [args, error] : cases) {
    auto result = call(args);
    ASSERT_FALSE(result) << args.dump();
    EXPECT_EQ(result.error(), error);
  }
}

}  // namespace
}  // namespace brivel
