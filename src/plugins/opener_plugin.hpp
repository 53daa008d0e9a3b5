// The opener plugin: hands web, mail and telephone links to the user's default handler, and shows
// a file in the file manager. Only URLs of the opener's scope are opened: never `file:` or
// `javascript:`, and never with a program the page names.
#pragma once

#include <string>
#include <string_view>

#include "config/permission_policy.hpp"
#include "core/result.hpp"

namespace brivel {

class CommandRegistry;

// The URL to open when a scope pattern admits it (the scheme compared without regard to case);
// otherwise "Not allowed to open url <url>".
Result<std::string, std::string> url_in_scope(const PolicyScope& scopes, std::string_view url);

// Opens an allowed URL with the default handler.
Result<std::monostate, std::string> open_with_default_handler(const std::string& url);

// A link the user followed out of the web view goes to the default handler instead, when the
// opener's scope admits it (web, mail and telephone links); answers whether it was handed over.
bool hand_link_to_opener(std::string_view uri);

void register_opener_plugin(CommandRegistry& registry);

}  // namespace brivel
