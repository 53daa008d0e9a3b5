// One outgoing HTTP(S) exchange on behalf of the page. Blocks until the whole response is read:
// run it off the UI thread. Headers and bodies are never logged.
#pragma once

#include <string>

#include "core/result.hpp"
#include "http/proxy_types.hpp"

namespace brivel::http {

inline constexpr const char* kOnlyHttpMessage = "Only HTTP(S) requests are supported";
inline constexpr const char* kZeroTimeoutMessage = "timeoutMs must be greater than 0";
inline constexpr const char* kSizeLimitMessage = "HTTP response exceeds the configured size limit";

// The response (any status, 4xx and 5xx included) or the failure's text.
Result<ProxyHttpResponse, std::string> proxy_http_request(const ProxyHttpRequest& request);

}  // namespace brivel::http
