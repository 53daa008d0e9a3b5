/*
 * Wraps a body in a memory stream and finishes the request with it, its status and its headers,
 * handing the bytes over without copying them.
 */
#include "shell/scheme_response.hpp"

#include <string>

namespace brivel {

void finish_scheme_request(WebKitURISchemeRequest* request, guint status, std::string_view content_type,
                           std::vector<std::uint8_t> body) {
  // The size is read before the move below empties body.
  const auto size = static_cast<gint64>(body.size());
  // The vector moves to the heap because WebKit may read the stream after this function returns;
  // the GBytes free function deletes it with the last reference.
  auto* owned = new std::vector<std::uint8_t>(std::move(body));
  g_autoptr(GBytes) bytes = g_bytes_new_with_free_func(
      owned->data(), owned->size(), [](gpointer data) { delete static_cast<std::vector<std::uint8_t>*>(data); }, owned);
  g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_bytes(bytes);
  g_autoptr(WebKitURISchemeResponse) response = webkit_uri_scheme_response_new(stream, size);
  webkit_uri_scheme_response_set_status(response, status, nullptr);
  const std::string type(content_type);
  webkit_uri_scheme_response_set_content_type(response, type.c_str());
  // The page only sees headers set here (fetch's Response.headers, module MIME checks).
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(headers, "Content-Type", type.c_str());
  // The response takes ownership of the headers, so they are not freed here.
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
}

}  // namespace brivel
