// The opener plugin: hands web, mail and telephone links to the user's default handler, and shows
// a file in the file manager. Only URLs of the opener's scope are opened: never `file:` or
// `javascript:`, and never with a program the page names.
#pragma once

#include <string>
#include <string_view>

#include "config/permission_policy.hpp"
#include "lib/result.hpp"

namespace brivel {

class CommandRegistry;

// The URL to open when a scope pattern admits it (the scheme compared without regard to case);
// otherwise "Not allowed to open url <url>".
Result<std::string, std::string> url_in_scope(const PolicyScope& scopes, std::string_view url);

// Opens an allowed URL with the default handler; used for the page's links as well.
Result<std::monostate, std::string> open_with_default_handler(const std::string& url);

void register_opener_plugin(CommandRegistry& registry);

}  // namespace brivel
