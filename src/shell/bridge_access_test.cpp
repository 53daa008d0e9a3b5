/*
 * Checks the rule for who may call commands by starting from one request that passes and spoiling
 * it in a single way per case. Because the rest of the request stays valid, a refusal shows that
 * the spoiled field alone is enough to refuse it.
 */
#include "shell/bridge_access.hpp"

#include <gtest/gtest.h>

namespace brivel {
namespace {

constexpr std::string_view kToken = "0123456789abcdef0123456789abcdef";

BridgeRequest allowed() {
  return {"POST", "app://localhost", kToken, true, "app://localhost/index.html"};
}

TEST(BridgeAccess, TheMainPageWithTheTokenMayCall) {
  EXPECT_TRUE(bridge_request_allowed(allowed(), kToken));
  // An absent origin must pass as well, since that is how a same-origin request arrives.
  auto same_origin = allowed();
  same_origin.origin.reset();
  EXPECT_TRUE(bridge_request_allowed(same_origin, kToken));
}

TEST(BridgeAccess, EveryOtherCallerIsRefused) {
  // The wrong token has the full 32 characters and differs only in the last, so it reaches the
  // byte comparison, while the short one already fails on length. The lookalike page fails because
  // the required prefix ends in a slash.
  const std::pair<const char*, void (*)(BridgeRequest&)> refusals[] = {
      {"sandboxed frame", [](BridgeRequest& r) { r.origin = "null"; }},
      {"empty origin", [](BridgeRequest& r) { r.origin = ""; }},
      {"other origin", [](BridgeRequest& r) { r.origin = "https://example.invalid"; }},
      {"origin prefix", [](BridgeRequest& r) { r.origin = "app://localhost.evil"; }},
      {"wrong token", [](BridgeRequest& r) { r.token = "0123456789abcdef0123456789abcdee"; }},
      {"short token", [](BridgeRequest& r) { r.token = "0123"; }},
      {"no token", [](BridgeRequest& r) { r.token.reset(); }},
      {"other view", [](BridgeRequest& r) { r.from_main_view = false; }},
      {"navigated away", [](BridgeRequest& r) { r.page_uri = "https://example.invalid/"; }},
      {"blank page", [](BridgeRequest& r) { r.page_uri = "about:blank"; }},
      {"lookalike host", [](BridgeRequest& r) { r.page_uri = "app://localhost.evil/"; }},
      {"GET", [](BridgeRequest& r) { r.method = "GET"; }},
  };
  for (const auto& [name, change] : refusals) {
    auto request = allowed();
    change(request);
    EXPECT_FALSE(bridge_request_allowed(request, kToken)) << name;
  }
  // Both tokens are empty and would compare equal; only the check for an empty launch token
  // refuses this.
  EXPECT_FALSE(bridge_request_allowed({"POST", "app://localhost", "", true, "app://localhost/"}, ""));
}

}  // namespace
}  // namespace brivel
