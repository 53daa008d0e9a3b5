#include "shell/asset_resolver.hpp"

#include "core/text_encoding.hpp"

namespace brivel {

Result<std::string, std::string> resolve_asset(std::string_view request_path, const AssetExists& exists) {
  if (request_path.ends_with('/')) request_path.remove_suffix(1);
  std::string path = utf8_lossy(percent_decode(request_path));
  if (path.starts_with('/')) path.erase(0, 1);
  if (path.empty()) path = "index.html";

  // Every key of the table begins with "/", so every candidate does too.
  for (std::string candidate : {"/" + path, "/" + path + ".html", "/" + path + "/index.html", std::string("/index.html")})
    if (exists(candidate)) return candidate;
  return Err("asset not found: " + path);
}

}  // namespace brivel
