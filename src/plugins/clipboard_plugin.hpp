// The clipboard-manager plugin: plain text in and out of the system clipboard, and HTML with a
// plain-text alternative. The program stays the clipboard's owner and serves what it wrote.
#pragma once

namespace brivel {

class CommandRegistry;

void register_clipboard_plugin(CommandRegistry& registry);

}  // namespace brivel
