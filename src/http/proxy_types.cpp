/*
 * Turns the page's JSON into a typed request and a finished response into one byte buffer. Parsing
 * first maps either input form onto one table of field pointers, then reads each field through a
 * helper for its type. The helpers throw on a wrong type, and parse_proxy_request converts that
 * into an error result, so the first bad field in key order is the one reported. Ranges are
 * checked here only as far as the types need; a zero timeout or an odd method passes.
 */
#include "http/proxy_types.hpp"

#include <array>

namespace brivel::http {
namespace {

using nlohmann::json;

// Thrown only inside parse_proxy_request and caught there.
struct ShapeError {
  std::string text;
};

// Never returns, which is why header_from may end with a call to it and no return value.
[[noreturn]] void fail(const std::string& key, const char* expected) {
  throw ShapeError{"invalid type for `" + key + "`: expected " + expected};
}

// A missing key and an explicit null mean the same for optional fields; array-form callers need
// null to skip a position.
bool absent(const json* value) { return value == nullptr || value->is_null(); }

// Literals built in C++ are signed; parsed text gives unsigned for non-negative numbers.
bool is_non_negative_integer(const json& value) {
  // The unsigned test must come first: a value above the signed 64-bit maximum would turn negative
  // in the get on the right. Fractions such as 1.5 fail both sides.
  return value.is_number_unsigned() || (value.is_number_integer() && value.get<std::int64_t>() >= 0);
}

std::optional<std::string> optional_text(const json* value, const std::string& key) {
  if (absent(value)) return std::nullopt;
  if (!value->is_string()) fail(key, "a string");
  return value->get<std::string>();
}

std::optional<std::uint64_t> optional_u64(const json* value, const std::string& key) {
  if (absent(value)) return std::nullopt;
  if (!is_non_negative_integer(*value)) fail(key, "an unsigned 64-bit integer");
  return value->get<std::uint64_t>();
}

std::optional<bool> optional_flag(const json* value, const std::string& key) {
  if (absent(value)) return std::nullopt;
  if (!value->is_boolean()) fail(key, "a boolean");
  return value->get<bool>();
}

// Accepts a record or a two-string array, so {"name": "A", "value": "1"} and ["A", "1"] give the
// same header. Extra keys in a record are ignored.
ProxyHttpHeader header_from(const json& value) {
  if (value.is_object()) {
    auto name = value.find("name");
    auto text = value.find("value");
    // The end checks must precede the type checks, which dereference the iterators.
    if (name == value.end() || text == value.end() || !name->is_string() || !text->is_string()) {
      fail("headers", "records of a string `name` and a string `value`");
    }
    return {name->get<std::string>(), text->get<std::string>()};
  }
  if (value.is_array() && value.size() == 2 && value[0].is_string() && value[1].is_string()) {
    return {value[0].get<std::string>(), value[1].get<std::string>()};
  }
  fail("headers", "records of a string `name` and a string `value`");
}

std::optional<std::vector<ProxyHttpHeader>> optional_headers(const json* value) {
  if (absent(value)) return std::nullopt;
  if (!value->is_array()) fail("headers", "a list of headers");
  std::vector<ProxyHttpHeader> headers;
  headers.reserve(value->size());
  for (const json& entry : *value) headers.push_back(header_from(entry));
  return headers;
}

std::optional<std::vector<std::uint8_t>> optional_bytes(const json* value) {
  if (absent(value)) return std::nullopt;
  if (!value->is_array()) fail("body", "a list of bytes");
  std::vector<std::uint8_t> bytes;
  bytes.reserve(value->size());
  for (const json& byte : *value) {
    // Checked before narrowing, since the cast would turn 256 into 0. A negative number is stopped
    // by the first test and never read as unsigned.
    if (!is_non_negative_integer(byte) || byte.get<std::uint64_t>() > 255) fail("body", "bytes from 0 to 255");
    bytes.push_back(static_cast<std::uint8_t>(byte.get<std::uint64_t>()));
  }
  return bytes;
}

}  // namespace

Result<ProxyHttpRequest, std::string> parse_proxy_request(const json& value) {
  // The order is a contract: it gives the positions of the array form and the indices 0 to 6 used
  // below. Reordering the keys would change both.
  constexpr std::array<const char*, 7> keys = {"url",        "method",           "headers",   "body",
                                               "max_response_bytes", "follow_redirects", "timeout_ms"};
  // Starts as all null pointers, which marks missing keys. The pointers refer into value, so
  // nothing is copied until a field is read.
  std::array<const json*, 7> fields{};
  if (value.is_object()) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      auto it = value.find(keys[i]);
      if (it != value.end()) fields[i] = &*it;
    }
  } else if (value.is_array() && value.size() == keys.size()) {
    for (std::size_t i = 0; i < keys.size(); ++i) fields[i] = &value[i];
  } else {
    return Err{std::string("invalid type: expected a request record")};
  }
  // Catches only a missing url. An explicit null has a pointer, so it fails the string check below
  // as an ill-typed field.
  if (fields[0] == nullptr) return Err{std::string("missing field `url`")};
  try {
    ProxyHttpRequest request;
    if (!fields[0]->is_string()) fail("url", "a string");
    request.url = fields[0]->get<std::string>();
    request.method = optional_text(fields[1], keys[1]);
    request.headers = optional_headers(fields[2]);
    request.body = optional_bytes(fields[3]);
    request.max_response_bytes = optional_u64(fields[4], keys[4]);
    request.follow_redirects = optional_flag(fields[5], keys[5]);
    request.timeout_ms = optional_u64(fields[6], keys[6]);
    return request;
  } catch (const ShapeError& error) {
    return Err{error.text};
  }
}

std::vector<std::uint8_t> encode_response(const ProxyHttpResponse& response) {
  // Created as an array so that a response without headers encodes as [] and not null. The ordered
  // type keeps keys in the order written.
  nlohmann::ordered_json headers = nlohmann::ordered_json::array();
  for (const auto& header : response.headers) headers.push_back({{"name", header.name}, {"value", header.value}});
  std::string head =
      nlohmann::ordered_json{{"status", response.status}, {"headers", std::move(headers)}, {"url", response.url}}.dump();
  std::vector<std::uint8_t> out;
  out.reserve(4 + head.size() + response.body.size());
  auto length = static_cast<std::uint32_t>(head.size());
  // Emits the lowest byte first, whatever the host's byte order: a head of 300 bytes gives 44, 1,
  // 0, 0.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(length >> shift));
  out.insert(out.end(), head.begin(), head.end());
  out.insert(out.end(), response.body.begin(), response.body.end());
  return out;
}

}  // namespace brivel::http
