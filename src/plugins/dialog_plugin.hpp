// The dialog plugin: the system's open and save dialogs (GtkFileChooserNative) and message boxes.
// Every path the user picks is added to the file-system plugin's run-time allowance, files one by
// one and folders as a whole.
#pragma once

namespace brivel {

class CommandRegistry;

void register_dialog_plugin(CommandRegistry& registry);

}  // namespace brivel
