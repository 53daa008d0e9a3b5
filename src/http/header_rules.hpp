// What may go out as a request header or method, and what comes back as a response header.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "http/proxy_types.hpp"

namespace brivel::http {

// RFC 9110 token: the form of both method names and header names.
bool is_token(std::string_view text);

// Drops entries with an invalid name or a value holding a control byte (other than tab) or DEL;
// for names that compare equal ignoring case the last entry wins. Framing headers are dropped too:
// the client sets Content-Length and Transfer-Encoding from the body it actually sends.
std::vector<ProxyHttpHeader> request_headers(const std::optional<std::vector<ProxyHttpHeader>>& headers);

// One raw response header line ("Name: value\r\n") as a header with a lower-case name, or nothing
// when it is not a header line or its value is not entirely tab or visible ASCII.
std::optional<ProxyHttpHeader> response_header_from_line(std::string_view line);

}  // namespace brivel::http
