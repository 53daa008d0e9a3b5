// Answers one request of the app scheme.
#pragma once

#include <webkit2/webkit2.h>

#include <string_view>
#include <vector>

namespace brivel {

void finish_scheme_request(WebKitURISchemeRequest* request, guint status, std::string_view content_type,
                           std::vector<std::uint8_t> body);

}  // namespace brivel
