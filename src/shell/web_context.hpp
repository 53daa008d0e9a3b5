// The web context of the application: persistent website data (local storage, IndexedDB) in the
// application's data directory, and the app scheme.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace brivel {

// `$XDG_DATA_HOME/<identifier>` and `$XDG_CACHE_HOME/<identifier>`.
std::string app_data_directory(const std::string& identifier);
std::string app_cache_directory(const std::string& identifier);

WebKitWebContext* new_web_context(const std::string& identifier);

}  // namespace brivel
