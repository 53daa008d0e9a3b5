#include "http/http_proxy.hpp"

#include <curl/curl.h>

#include <climits>
#include <memory>
#include <mutex>

#include "http/header_rules.hpp"

namespace brivel::http {
namespace {

constexpr long kDefaultTimeoutMs = 30'000;
constexpr long kMaxRedirects = 5;
// Redirects too: a server must not be able to send us to file:, ftp: or any other scheme.
constexpr const char* kAllowedProtocols = "http,https";

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct CurlText {
  void operator()(char* text) const { curl_free(text); }
};

void init_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Step 1 and 2: an absolute URL whose scheme is http or https.
std::optional<std::string> check_url(const std::string& url) {
  std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  if (!parsed) return std::string("Invalid URL: out of memory");
  // Any scheme parses, so that the scheme rule below gives its own text for ftp: and the like.
  CURLUcode code = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
  if (code != CURLUE_OK) return std::string("Invalid URL: ") + curl_url_strerror(code);
  char* raw_scheme = nullptr;
  code = curl_url_get(parsed.get(), CURLUPART_SCHEME, &raw_scheme, 0);
  std::unique_ptr<char, CurlText> scheme(raw_scheme);
  if (code != CURLUE_OK) return std::string("Invalid URL: ") + curl_url_strerror(code);
  std::string_view name(scheme.get());
  if (name != "http" && name != "https") return std::string(kOnlyHttpMessage);
  return std::nullopt;
}

// What the callbacks of one transfer share.
struct Exchange {
  CURL* easy = nullptr;
  std::optional<std::uint64_t> limit;
  bool over_limit = false;
  bool body_started = false;
  ProxyHttpResponse response;
};

size_t on_header(char* data, size_t size, size_t count, void* user) {
  auto* exchange = static_cast<Exchange*>(user);
  std::string_view line(data, size * count);
  // Every response of a redirect chain (and any 1xx) starts with a status line: keep only the last.
  if (line.starts_with("HTTP/")) {
    exchange->response.headers.clear();
    exchange->response.body.clear();
    exchange->body_started = false;
  } else if (exchange->body_started) {
    // Trailer fields of a chunked body are not response headers.
  } else if (auto header = response_header_from_line(line)) {
    exchange->response.headers.push_back(std::move(*header));
  }
  return size * count;
}

size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto* exchange = static_cast<Exchange*>(user);
  size_t length = size * count;
  exchange->body_started = true;
  if (exchange->limit) {
    curl_off_t declared = -1;
    curl_easy_getinfo(exchange->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
    bool declared_too_large = declared >= 0 && static_cast<std::uint64_t>(declared) > *exchange->limit;
    bool held_too_large = exchange->response.body.size() + length > *exchange->limit;
    if (declared_too_large || held_too_large) {
      exchange->over_limit = true;
      return CURL_WRITEFUNC_ERROR;
    }
  }
  exchange->response.body.insert(exchange->response.body.end(), data, data + length);
  return length;
}

// The method decides how curl frames the request; HEAD must not wait for a body that never comes.
void apply_method(CURL* easy, const std::string& method, const std::optional<std::vector<std::uint8_t>>& body) {
  if (method == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else if (method == "POST" || body) {
    static const char empty = 0;
    const char* bytes = body && !body->empty() ? reinterpret_cast<const char*>(body->data()) : &empty;
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body ? body->size() : 0));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, bytes);
    // POST keeps curl's own redirect handling (303 turns into GET); other methods are sent as named.
    if (method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
  } else if (method != "GET") {
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
  }
}

std::unique_ptr<curl_slist, ListDeleter> header_list(const std::vector<ProxyHttpHeader>& headers) {
  curl_slist* list = nullptr;
  bool has_content_type = false;
  for (const auto& header : headers) {
    // "Name;" is curl's way to send a header with an empty value.
    std::string line = header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
    list = curl_slist_append(list, line.c_str());
    has_content_type = has_content_type || curl_strequal(header.name.c_str(), "content-type");
  }
  // No headers of curl's own making beyond Host, Accept and Content-Length.
  list = curl_slist_append(list, "Expect:");
  if (!has_content_type) list = curl_slist_append(list, "Content-Type:");
  return std::unique_ptr<curl_slist, ListDeleter>(list);
}

}  // namespace

Result<ProxyHttpResponse, std::string> proxy_http_request(const ProxyHttpRequest& request) {
  if (auto error = check_url(request.url)) return Err{*error};

  init_curl_once();
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (!easy) return Err{std::string("HTTP client could not be created")};
  CURL* handle = easy.get();
  char error_text[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error_text);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
  bool follow = request.follow_redirects.value_or(true);
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, follow ? 1L : 0L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, kDefaultTimeoutMs);
  curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());

  std::string method = request.method.value_or("GET");
  if (!is_token(method)) return Err{std::string("invalid HTTP method")};
  apply_method(handle, method, request.body);

  auto headers = header_list(request_headers(request.headers));
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());

  if (request.timeout_ms) {
    if (*request.timeout_ms == 0) return Err{std::string(kZeroTimeoutMessage)};
    long timeout = *request.timeout_ms > static_cast<std::uint64_t>(LONG_MAX) ? LONG_MAX
                                                                               : static_cast<long>(*request.timeout_ms);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeout);
  }

  Exchange exchange{handle, request.max_response_bytes, false, false, {}};
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &exchange);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &exchange);

  CURLcode code = curl_easy_perform(handle);
  if (exchange.over_limit) return Err{std::string(kSizeLimitMessage)};
  if (code != CURLE_OK) return Err{std::string(error_text[0] ? error_text : curl_easy_strerror(code))};

  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  exchange.response.status = static_cast<std::uint16_t>(status);
  char* final_url = nullptr;
  curl_easy_getinfo(handle, CURLINFO_EFFECTIVE_URL, &final_url);
  exchange.response.url = final_url ? final_url : request.url;
  return std::move(exchange.response);
}

}  // namespace brivel::http
