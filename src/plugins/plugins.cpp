/*
 * Passes one registry to each plugin's own register function in turn; a plugin joining this set
 * needs both its include and its call here.
 */
#include "plugins/plugins.hpp"

#include "plugins/clipboard_plugin.hpp"
#include "plugins/dialog_plugin.hpp"
#include "plugins/fs_plugin.hpp"
#include "plugins/opener_plugin.hpp"
#include "plugins/process_plugin.hpp"
#include "plugins/shell_plugin.hpp"

namespace brivel {

void register_plugins(CommandRegistry& registry) {
  register_opener_plugin(registry);
  register_dialog_plugin(registry);
  register_clipboard_plugin(registry);
  register_fs_plugin(registry);
  register_shell_plugin(registry);
  register_process_plugin(registry);
}

}  // namespace brivel
