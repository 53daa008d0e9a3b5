/*
 * Builds per-application data and cache paths from an identifier and creates a WebKit context that
 * stores website data under them.
 */
#include "shell/web_context.hpp"

namespace brivel {

std::string app_data_directory(const std::string& identifier) {
  g_autofree char* path = g_build_filename(g_get_user_data_dir(), identifier.c_str(), nullptr);
  // The return copies the path into a std::string before g_autofree releases the buffer.
  return path;
}

std::string app_cache_directory(const std::string& identifier) {
  g_autofree char* path = g_build_filename(g_get_user_cache_dir(), identifier.c_str(), nullptr);
  return path;
}

WebKitWebContext* new_web_context(const std::string& identifier) {
  g_autoptr(WebKitWebsiteDataManager) data = webkit_website_data_manager_new(
      "base-data-directory", app_data_directory(identifier).c_str(), "base-cache-directory",
      app_cache_directory(identifier).c_str(), nullptr);
  // The context holds its own reference to the manager, so dropping the local one is fine.
  return webkit_web_context_new_with_website_data_manager(data);
}

}  // namespace brivel
