// The clipboard-manager plugin: plain text in and out of the system clipboard, HTML with a
// plain-text alternative out, and HTML in when the clipboard's owner offers it. The program stays
// the clipboard's owner and serves what it wrote.
#pragma once

namespace brivel {

class CommandRegistry;

void register_clipboard_plugin(CommandRegistry& registry);

}  // namespace brivel
