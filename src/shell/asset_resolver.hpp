// Maps a requested application path to the asset-table key that serves it, with the fallbacks
// that let the page's client-side routes ("/demo") reload into the application page.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace brivel {

using AssetExists = std::function<bool(std::string_view key)>;

// Answers the key to serve, or the error "asset not found: <path>".
Result<std::string, std::string> resolve_asset(std::string_view request_path, const AssetExists& exists);

}  // namespace brivel
