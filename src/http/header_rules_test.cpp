/*
 * Feeds hand-written header lists, method names and raw header lines to the rules in
 * header_rules.hpp and compares the whole result. Nothing is sent: the functions are called
 * directly, and a rejected input shows as a missing entry, false or nullopt.
 */
#include "http/header_rules.hpp"

#include <gtest/gtest.h>

namespace brivel::http {
namespace {

TEST(RequestHeaders, LastOfACaseInsensitiveNameWins) {
  // The name comparison ignores case, so "x-a" displaces "X-A". The survivor keeps its own
  // spelling and its own place, after Accept.
  auto kept = request_headers(std::vector<ProxyHttpHeader>{{"X-A", "first"}, {"Accept", "*/*"}, {"x-a", "second"}});
  EXPECT_EQ(kept, (std::vector<ProxyHttpHeader>{{"Accept", "*/*"}, {"x-a", "second"}}));
}

TEST(RequestHeaders, DropsBadNamesControlBytesAndFramingHeaders) {
  auto kept = request_headers(std::vector<ProxyHttpHeader>{
      {"Bad Name", "v"},
      {"", "v"},
      {"X-Line", "a\nInjected: 1"},
      {"X-Return", "a\rb"},
      {"X-Del", "a\x7F"},
      {"Content-Length", "999"},
      {"transfer-encoding", "chunked"},
      {"X-Tab", "a\tb"},
      {"X-High", "caf\xC3\xA9"},
      {"X-Empty", ""},
  });
  // Bytes above 0x7F are allowed on the way out, while the same value in a response line is
  // refused. An empty value is kept too.
  EXPECT_EQ(kept, (std::vector<ProxyHttpHeader>{{"X-Tab", "a\tb"}, {"X-High", "caf\xC3\xA9"}, {"X-Empty", ""}}));
  EXPECT_TRUE(request_headers(std::nullopt).empty());
}

TEST(MethodToken, AcceptsTokensOnly) {
  for (const char* good : {"GET", "get", "PROPFIND", "M-SEARCH"}) EXPECT_TRUE(is_token(good)) << good;
  for (const char* bad : {"", "GET /x", "G\r\nX", "GÉT", "(GET)"}) EXPECT_FALSE(is_token(bad)) << bad;
}

TEST(ResponseHeaderLine, LowerCasesNamesAndKeepsOnlyVisibleAsciiValues) {
  EXPECT_EQ(response_header_from_line("Content-Type:  text/plain \r\n"),
            (ProxyHttpHeader{"content-type", "text/plain"}));
  EXPECT_EQ(response_header_from_line("X-Empty:\r\n"), (ProxyHttpHeader{"x-empty", ""}));
  EXPECT_EQ(response_header_from_line("X-Tab: a\tb\r\n"), (ProxyHttpHeader{"x-tab", "a\tb"}));
  EXPECT_EQ(response_header_from_line("X-High: caf\xC3\xA9\r\n"), std::nullopt);
  EXPECT_EQ(response_header_from_line("\r\n"), std::nullopt);
  // The leading space marks a continuation of an earlier line, so no name can start here.
  EXPECT_EQ(response_header_from_line(" folded continuation\r\n"), std::nullopt);
  EXPECT_EQ(response_header_from_line("no colon here\r\n"), std::nullopt);
}

}  // namespace
}  // namespace brivel::http
