// Byte-level text helpers shared by the asset server and the open-file queue.
#pragma once

#include <string>
#include <string_view>

namespace brivel {

// Decodes %XX escapes into raw bytes; a "%" not followed by two hex digits stays as it is.
std::string percent_decode(std::string_view text);

// Returns valid UTF-8: every byte sequence that is not valid UTF-8 becomes U+FFFD.
std::string utf8_lossy(std::string_view bytes);

}  // namespace brivel
