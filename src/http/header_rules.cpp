/*
 * Filters HTTP headers in two directions, dropping what does not pass without reporting it.
 * Request headers are handled as a list, where later entries replace earlier ones; response
 * headers are parsed one line at a time. Names must be tokens in both. Request values may contain
 * bytes from 0x80 up, while response values are limited to tab and printable ASCII.
 */
#include "http/header_rules.hpp"

#include <algorithm>
#include <cctype>

namespace brivel::http {
namespace {

bool is_token_byte(unsigned char c) {
  return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Refuses control characters except tab; a CR or LF inside a value would otherwise end the header
// line early.
bool is_acceptable_request_value(std::string_view value) {
  return std::none_of(value.begin(), value.end(), [](char ch) {
    auto c = static_cast<unsigned char>(ch);
    return (c < 0x20 && c != '\t') || c == 0x7F;
  });
}

bool is_visible_ascii_value(std::string_view value) {
  return std::all_of(value.begin(), value.end(), [](char ch) {
    auto c = static_cast<unsigned char>(ch);
    return c == '\t' || (c >= 0x20 && c <= 0x7E);
  });
}

// CR and LF are included, so a raw line may keep its ending. The result points into the caller's
// text.
std::string_view trim(std::string_view text) {
  auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

bool is_token(std::string_view text) {
  // The empty check is needed because all_of is true for an empty range.
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return is_token_byte(static_cast<unsigned char>(c)); });
}

std::vector<ProxyHttpHeader> request_headers(const std::optional<std::vector<ProxyHttpHeader>>& headers) {
  std::vector<ProxyHttpHeader> kept;
  if (!headers) return kept;
  for (const auto& header : *headers) {
    if (!is_token(header.name) || !is_acceptable_request_value(header.value)) continue;
    std::string key = lower(header.name);
    // Both describe how the body is framed, and a caller's value could contradict the body
    // actually sent.
    if (key == "content-length" || key == "transfer-encoding") continue;
    // The last entry wins and takes the later place: A: 1, B: 2, a: 3 leaves B: 2, a: 3.
    std::erase_if(kept, [&](const ProxyHttpHeader& earlier) { return lower(earlier.name) == key; });
    kept.push_back(header);
  }
  return kept;
}

std::optional<ProxyHttpHeader> response_header_from_line(std::string_view line) {
  // Continuation lines of the obsolete folded form start with blanks; they are not headers.
  if (line.empty() || line.front() == ' ' || line.front() == '\t') return std::nullopt;
  // Only the first colon separates, so "X-Time: 10:30" keeps 10:30 as its value. A status line
  // such as "HTTP/1.1 200 OK" has no colon and gives nothing.
  auto colon = line.find(':');
  if (colon == std::string_view::npos || !is_token(line.substr(0, colon))) return std::nullopt;
  std::string_view value = trim(line.substr(colon + 1));
  if (!is_visible_ascii_value(value)) return std::nullopt;
  // Only the name is lowercased; an empty value is kept.
  return ProxyHttpHeader{lower(line.substr(0, colon)), std::string(value)};
}

}  // namespace brivel::http
