// Base64 text (the standard alphabet, padded), the compact form a byte argument takes over the
// bridge: a JSON array of numbers costs several times the bytes it carries to write and to parse.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace brivel {

// The bytes the text holds, or nothing when it is not padded base64 of the standard alphabet.
std::optional<std::vector<std::uint8_t>> decode_base64(std::string_view text);

}  // namespace brivel
