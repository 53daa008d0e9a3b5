// The records of one proxied HTTP exchange, as the page sends and receives them.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/result.hpp"

namespace brivel::http {

struct ProxyHttpHeader {
  std::string name;
  std::string value;

  bool operator==(const ProxyHttpHeader&) const = default;
};

struct ProxyHttpRequest {
  std::string url;
  std::optional<std::string> method{};
  std::optional<std::vector<ProxyHttpHeader>> headers{};
  std::optional<std::vector<std::uint8_t>> body{};
  std::optional<std::uint64_t> max_response_bytes{};
  std::optional<bool> follow_redirects{};
  std::optional<std::uint64_t> timeout_ms{};
};

struct ProxyHttpResponse {
  std::uint16_t status = 0;
  std::vector<ProxyHttpHeader> headers;
  std::vector<std::uint8_t> body;
  std::string url;
};

// Reads the request from its object form (snake-case keys, others ignored) or its seven-element
// array form. The error text says which key is missing or ill-typed.
Result<ProxyHttpRequest, std::string> parse_proxy_request(const nlohmann::json& value);

// The answer as it crosses the bridge: a little-endian 32-bit length, that many bytes of JSON
// {"status", "headers", "url"}, then the body bytes as they are. Raw bytes instead of a JSON list of
// numbers keep a large download from growing many times over on its way to the page.
std::vector<std::uint8_t> encode_response(const ProxyHttpResponse& response);

}  // namespace brivel::http
