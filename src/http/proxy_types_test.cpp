/*
 * Checks both directions of the page format without any network: JSON values go through
 * parse_proxy_request into typed fields or an error text, and a fixed response goes through
 * encode_response into bytes that are compared piece by piece.
 */
#include "http/proxy_types.hpp"

#include <gtest/gtest.h>

namespace brivel::http {
namespace {

using nlohmann::json;

TEST(ProxyRequestParsing, ReadsTheObjectForm) {
  auto parsed = parse_proxy_request(json{{"url", "https://example.test/v1"},
                                         {"method", "POST"},
                                         {"headers", json::array({{{"name", "A"}, {"value", "1"}}, {"B", "2"}})},
                                         {"body", {0, 255}},
                                         {"max_response_bytes", 10},
                                         {"follow_redirects", false},
                                         {"timeout_ms", 500},
                                         {"unknown", true}});
  ASSERT_TRUE(parsed) << parsed.error();
  const auto& request = parsed.value();
  EXPECT_EQ(request.url, "https://example.test/v1");
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.headers, (std::vector<ProxyHttpHeader>{{"A", "1"}, {"B", "2"}}));
  EXPECT_EQ(request.body, (std::vector<std::uint8_t>{0, 255}));
  EXPECT_EQ(request.max_response_bytes, 10u);
  EXPECT_EQ(request.follow_redirects, false);
  EXPECT_EQ(request.timeout_ms, 500u);
}

TEST(ProxyRequestParsing, ReadsTheArrayFormWithNullsAsAbsent) {
  // All seven positions must be present, with null for those not given. The 7 stands at index 6,
  // which is timeout_ms.
  auto parsed = parse_proxy_request(json::array({"http://a.test/", nullptr, nullptr, nullptr, nullptr, nullptr, 7}));
  ASSERT_TRUE(parsed);
  const auto& request = parsed.value();
  EXPECT_FALSE(request.method || request.headers || request.body || request.max_response_bytes ||
               request.follow_redirects);
  EXPECT_EQ(request.timeout_ms, 7u);
}

// Each case has one fault, and its error must mention the key at fault. Numbers are tried just
// outside what is accepted: 256 for a byte, negatives, and a fraction where an integer is needed.
TEST(ProxyRequestParsing, MalformedRequestsNameTheKey) {
  const std::pair<json, const char*> cases[] = {
      {json::object(), "url"},
      {json{{"url", 5}}, "url"},
      {json{{"url", "http://a/"}, {"body", {1, 256}}}, "body"},
      {json{{"url", "http://a/"}, {"body", {-1}}}, "body"},
      {json{{"url", "http://a/"}, {"headers", {{{"name", "A"}}}}}, "headers"},
      {json{{"url", "http://a/"}, {"timeout_ms", -5}}, "timeout_ms"},
      {json{{"url", "http://a/"}, {"follow_redirects", "yes"}}, "follow_redirects"},
      {json{{"url", "http://a/"}, {"max_response_bytes", 1.5}}, "max_response_bytes"},
  };
  for (const auto& [value, key] : cases) {
    auto parsed = parse_proxy_request(value);
    ASSERT_FALSE(parsed) << value.dump();
    EXPECT_NE(parsed.error().find(key), std::string::npos) << parsed.error();
  }
  // A short array is refused as a whole and not filled up with absent fields, even though its url
  // is valid.
  EXPECT_FALSE(parse_proxy_request(json::array({"http://a/"})));
  EXPECT_FALSE(parse_proxy_request(json("http://a/")));
}

TEST(ProxyResponseEncoding, HeadJsonThenRawBody) {
  // The body holds 0 and 255, bytes that text handling could cut or alter, and the repeated header
  // name must survive as two entries.
  ProxyHttpResponse response{200, {{"set-cookie", "a"}, {"set-cookie", "b"}}, {0, 104, 255}, "http://a.test/"};
  std::vector<std::uint8_t> encoded = encode_response(response);
  // Compared as exact text, so this also fixes the key order and the absence of spaces in the
  // JSON.
  std::string head = R"({"status":200,"headers":[{"name":"set-cookie","value":"a"},{"name":"set-cookie","value":"b"}],)"
                     R"("url":"http://a.test/"})";
  // Fatal on a mismatch, because the slices below rely on this size: 4 length bytes, the head,
  // then 3 body bytes.
  ASSERT_EQ(encoded.size(), 4 + head.size() + 3);
  EXPECT_EQ(encoded[0] | encoded[1] << 8 | encoded[2] << 16 | encoded[3] << 24, static_cast<int>(head.size()));
  EXPECT_EQ(std::string(encoded.begin() + 4, encoded.begin() + 4 + static_cast<long>(head.size())), head);
  EXPECT_EQ(std::vector<std::uint8_t>(encoded.end() - 3, encoded.end()), (std::vector<std::uint8_t>{0, 104, 255}));
}

}  // namespace
}  // namespace brivel::http
