/*
 * Runs proxy_http_request against small local servers whose handlers turn each received request
 * into a canned answer. A test checks the returned response or error text, and often also what the
 * server recorded, since some rules can be seen only on the wire. The expect_ helpers unwrap the
 * outcome for either case. Inputs that must be refused before any connection is made use addresses
 * with no test server behind them.
 */
#include "http/http_proxy.hpp"

#include <gtest/gtest.h>

#include "http/test_http_server.hpp"

namespace brivel::http {
namespace {

using Outcome = Result<ProxyHttpResponse, std::string>;

// The check is non-fatal: after a failure the test goes on with a default response, whose status
// is 0, so later expectations may fail as a consequence.
ProxyHttpResponse expect_response(const Outcome& outcome) {
  EXPECT_TRUE(outcome) << "request failed: " << (outcome ? "" : outcome.error());
  return outcome ? outcome.value() : ProxyHttpResponse{};
}

std::string expect_error(const Outcome& outcome) {
  EXPECT_FALSE(outcome) << "request unexpectedly succeeded";
  return outcome ? std::string() : outcome.error();
}

std::string text_of(const std::vector<std::uint8_t>& body) { return std::string(body.begin(), body.end()); }

// Compares names exactly, so callers must pass lower case, the form in which response names are
// stored. It returns the first match only; repeated headers need a loop of their own.
std::optional<std::string> header(const ProxyHttpResponse& response, const std::string& name) {
  for (const auto& h : response.headers) {
    if (h.name == name) return h.value;
  }
  return std::nullopt;
}

// /hop/N redirects to /hop/N-1; /hop/0 answers "arrived".
CannedResponse redirect_chain(const ReceivedRequest& request) {
  // Skips the five characters of "/hop/", so "/hop/5" yields 5. A target of another form would
  // make stoi throw.
  int left = std::stoi(request.target.substr(5));
  if (left == 0) return {http_response(200, {}, "arrived")};
  return {http_response(302, {"Location: /hop/" + std::to_string(left - 1)}, "moved")};
}

TEST(HttpProxy, FollowsFiveRedirectsAndRefusesTheSixth) {
  TestHttpServer server(redirect_chain);
  // Going from /hop/5 to /hop/0 takes exactly five redirects, the most that kMaxRedirects allows.
  // /hop/6 needs a sixth and ends as an error, not as the last 302.
  auto five = expect_response(proxy_http_request({.url = server.url("/hop/5")}));
  EXPECT_EQ(five.status, 200);
  EXPECT_EQ(text_of(five.body), "arrived");
  EXPECT_EQ(five.url, server.url("/hop/0"));
  // Only the 302 answers carry Location. It is gone because on_header clears the collected headers
  // at every new status line.
  EXPECT_TRUE(five.headers.size() >= 1 && !header(five, "location")) << "headers of the hops must not leak in";

  EXPECT_NE(expect_error(proxy_http_request({.url = server.url("/hop/6")})), "");
}

TEST(HttpProxy, ManualRedirectReturnsTheRedirectItself) {
  TestHttpServer server(redirect_chain);
  auto response = expect_response(proxy_http_request({.url = server.url("/hop/3"), .follow_redirects = false}));
  EXPECT_EQ(response.status, 302);
  EXPECT_EQ(header(response, "location"), "/hop/2");
  EXPECT_EQ(response.url, server.url("/hop/3"));
  // A single recorded request proves that the redirect target was never fetched.
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST(HttpProxy, RedirectsToOtherSchemesFail) {
  TestHttpServer server([](const ReceivedRequest& request) {
    std::string target = request.target == "/file" ? "file:///etc/hostname" : "ftp://127.0.0.1/x";
    return CannedResponse{http_response(302, {"Location: " + target}, "")};
  });
  for (const char* path : {"/file", "/ftp"}) {
    std::string error = expect_error(proxy_http_request({.url = server.url(path)}));
    // The first URL is plain http and passes check_url, so the refusal comes from curl's own
    // redirect protocol list. The text is therefore curl's and not kOnlyHttpMessage.
    EXPECT_NE(error.find("not supported"), std::string::npos) << error;
  }
}

TEST(HttpProxy, CredentialsStayWithTheHostTheyWereSentTo) {
  // Declared before origin, whose handler captures it by reference, so it is destroyed after
  // origin.
  TestHttpServer other([](const ReceivedRequest&) { return CannedResponse{http_response(200, {}, "other")}; });
  TestHttpServer origin([&](const ReceivedRequest& request) {
    if (request.target == "/away") return CannedResponse{http_response(307, {"Location: " + other.url("/x")}, "")};
    if (request.target == "/stay") return CannedResponse{http_response(307, {"Location: /here"}, "")};
    return CannedResponse{http_response(200, {}, "here")};
  });
  const std::vector<ProxyHttpHeader> secrets = {{"Authorization", "Bearer sk-1"}, {"Cookie", "s=1"}, {"X-Kept", "1"}};

  expect_response(proxy_http_request({.url = origin.url("/away"), .headers = secrets}));
  // Fatal on purpose: the lines below index the first recorded request.
  ASSERT_EQ(other.requests().size(), 1u);
  EXPECT_EQ(other.requests()[0].headers.count("authorization"), 0u);
  EXPECT_EQ(other.requests()[0].headers.count("cookie"), 0u);
  // Only the credential headers are withheld from the other server; an ordinary custom header
  // still follows the redirect.
  EXPECT_EQ(other.requests()[0].headers.at("x-kept"), "1");

  expect_response(proxy_http_request({.url = origin.url("/stay"), .headers = secrets}));
  EXPECT_EQ(origin.requests().back().target, "/here");
  // A redirect within the same server keeps the credentials, so they are not simply dropped on
  // every hop.
  EXPECT_EQ(origin.requests().back().headers.at("authorization"), "Bearer sk-1");
}

// One body size against one limit. declared_length decides whether the answer announces its size,
// which selects the check in on_body that can trip first.
struct SizeCase {
  const char* name;
  std::size_t body_bytes;
  std::uint64_t limit;
  bool declared_length;
  bool passes;
};

// Found by GoogleTest through argument-dependent lookup; without it a failing case would be
// printed as raw bytes.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class SizeLimit : public testing::TestWithParam<SizeCase> {};

// With a Content-Length the first body chunk is enough to refuse an oversized answer; without one,
// the bytes held so far plus the new chunk must pass the limit. Both comparisons are strict, so
// 100,000 bytes fit a limit of 100,000 and 100,001 do not. A limit of 0 is a real limit, not
// "unlimited".
TEST_P(SizeLimit, HoldsWithAndWithoutContentLength) {
  const SizeCase& c = GetParam();
  TestHttpServer server([&](const ReceivedRequest&) {
    return CannedResponse{http_response(200, {}, std::string(c.body_bytes, 'b'), c.declared_length)};
  });
  auto outcome = proxy_http_request({.url = server.url("/"), .max_response_bytes = c.limit});
  if (c.passes) {
    EXPECT_EQ(expect_response(outcome).body.size(), c.body_bytes);
  } else {
    EXPECT_EQ(expect_error(outcome), kSizeLimitMessage);
  }
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Bodies, SizeLimit,
    testing::Values(SizeCase{"exact_with_length", 100'000, 100'000, true, true},
                    SizeCase{"exact_without_length", 100'000, 100'000, false, true},
                    SizeCase{"one_over_with_length", 100'001, 100'000, true, false},
                    SizeCase{"one_over_without_length", 100'001, 100'000, false, false},
                    SizeCase{"zero_limit_empty_body", 0, 0, true, true},
                    SizeCase{"zero_limit_one_byte", 1, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Pins the order of the checks when several things are wrong at once: URL and scheme first, then
// the method, then the zero timeout. All of them return before curl performs the transfer, so port
// 9 is never contacted.
TEST(HttpProxy, SchemeIsCheckedBeforeTheTimeout) {
  EXPECT_EQ(expect_error(proxy_http_request({.url = "ftp://127.0.0.1/file", .timeout_ms = 0})), kOnlyHttpMessage);
  EXPECT_EQ(expect_error(proxy_http_request({.url = "file:///etc/hostname"})), kOnlyHttpMessage);
  EXPECT_EQ(expect_error(proxy_http_request({.url = "http://127.0.0.1:9/", .timeout_ms = 0})), kZeroTimeoutMessage);
  EXPECT_EQ(expect_error(proxy_http_request({.url = "http://127.0.0.1:9/", .method = "BAD METHOD", .timeout_ms = 0})),
            "invalid HTTP method");
  EXPECT_NE(expect_error(proxy_http_request({.url = "not a url", .timeout_ms = 0})).find("Invalid URL"),
            std::string::npos);
}

TEST(HttpProxy, SendsMethodHeadersAndBodyAsGiven) {
  TestHttpServer server([](const ReceivedRequest&) { return CannedResponse{http_response(201, {}, "ok")}; });
  // The zero byte shows that the body's length is passed explicitly and not found by a terminator;
  // 200 is the \xC8 expected below.
  std::vector<std::uint8_t> body = {'{', '}', 0, 200};
  auto response = expect_response(proxy_http_request(
      {.url = server.url("/items"), .method = "get", .headers = {{{"Content-Type", "application/json"}}}, .body = body}));
  EXPECT_EQ(response.status, 201);
  const auto seen = server.requests().at(0);
  // The method is case-sensitive: "get" is not "GET", and with a body it is sent as a custom
  // method in its given spelling.
  EXPECT_EQ(seen.method, "get");
  EXPECT_EQ(seen.body, std::string("{}\0\xC8", 4));
  EXPECT_EQ(seen.headers.at("content-type"), "application/json");
  EXPECT_EQ(seen.headers.at("accept"), "*/*");
  // curl may add Expect to requests with a body by itself; header_list suppresses that with an
  // empty "Expect:" entry.
  EXPECT_EQ(seen.headers.count("expect"), 0u);
  EXPECT_EQ(seen.headers.count("accept-encoding"), 0u);
}

TEST(HttpProxy, PostWithoutContentTypeGetsNoneAdded) {
  TestHttpServer server([](const ReceivedRequest&) { return CannedResponse{http_response(200, {}, "")}; });
  auto response = expect_response(proxy_http_request({.url = server.url("/"), .method = "POST"}));
  const auto seen = server.requests().at(0);
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.headers.at("content-length"), "0");
  // curl labels POST data as a URL-encoded form unless told otherwise, so the empty
  // "Content-Type:" entry is what keeps this at 0.
  EXPECT_EQ(seen.headers.count("content-type"), 0u);
  EXPECT_TRUE(response.body.empty());
}

TEST(HttpProxy, ErrorStatusesAreResponsesWithRepeatedAndFilteredHeaders) {
  TestHttpServer server([](const ReceivedRequest&) {
    return CannedResponse{http_response(503, {"Set-Cookie: a=1", "Set-Cookie: b=2", "X-Odd: caf\xC3\xA9"}, "down")};
  });
  auto response = expect_response(proxy_http_request({.url = server.url("/")}));
  EXPECT_EQ(response.status, 503);
  EXPECT_EQ(text_of(response.body), "down");
  std::vector<std::string> cookies;
  for (const auto& h : response.headers) {
    if (h.name == "set-cookie") cookies.push_back(h.value);
  }
  // Repeated names stay separate entries in arrival order, because joining cookies into one value
  // would corrupt them.
  EXPECT_EQ(cookies, (std::vector<std::string>{"a=1", "b=2"}));
  // A value outside visible ASCII costs only that header, not the whole response.
  EXPECT_FALSE(header(response, "x-odd"));
}

TEST(HttpProxy, TrailersOfAChunkedBodyAreNotHeaders) {
  TestHttpServer server([](const ReceivedRequest&) {
    // Written out by hand to place a field after the final zero-size chunk. By then on_body has
    // set body_started, so on_header skips X-Checksum, while Trailer arrived before the body and
    // is kept.
    return CannedResponse{"HTTP/1.1 200 X\r\nTransfer-Encoding: chunked\r\nTrailer: X-Checksum\r\n\r\n"
                          "3\r\nabc\r\n0\r\nX-Checksum: 1\r\n\r\n"};
  });
  auto response = expect_response(proxy_http_request({.url = server.url("/")}));
  EXPECT_EQ(text_of(response.body), "abc");
  EXPECT_TRUE(header(response, "trailer"));
  EXPECT_FALSE(header(response, "x-checksum"));
}

TEST(HttpProxy, HeadDoesNotWaitForABody) {
  TestHttpServer server([](const ReceivedRequest&) {
    // Declares a body and keeps the connection open: a client waiting for that body would hang.
    return CannedResponse{"HTTP/1.1 200 X\r\nContent-Length: 5000\r\n\r\n", true};
  });
  // The limit is shorter than the 30-second default, so a client that waited for the 5000 bytes
  // would fail here sooner.
  auto response = expect_response(proxy_http_request({.url = server.url("/"), .method = "HEAD", .timeout_ms = 20'000}));
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(header(response, "content-length"), "5000");
  EXPECT_TRUE(response.body.empty());
}

TEST(HttpProxy, TimeLimitCoversTheBody) {
  TestHttpServer server([](const ReceivedRequest&) {
    // Three of ten declared bytes arrive and the connection stays open, so only the time limit can
    // end the transfer. The partial body is not returned.
    return CannedResponse{"HTTP/1.1 200 X\r\nContent-Length: 10\r\n\r\nabc", true};
  });
  EXPECT_NE(expect_error(proxy_http_request({.url = server.url("/"), .timeout_ms = 200})), "");
}

TEST(HttpProxy, ConnectionFailuresAreErrors) {
  // Port 9 (discard) on the loopback has no listener here.
  EXPECT_NE(expect_error(proxy_http_request({.url = "http://127.0.0.1:9/"})), "");
}

}  // namespace
}  // namespace brivel::http
