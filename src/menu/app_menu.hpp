// The native application menu of window `main`: installed by the setup step with no recent files
// and rebuilt whole by set_recent_files. Activating an item sends "menu-event" with its id.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "core/result.hpp"

namespace brivel {

class AppHandle;

namespace menu {
class NativeMenuBar;
}

Result<std::monostate, std::string> install_app_menu(AppHandle& app, const std::vector<std::string>& recent_files);

// The menu now installed, or null before the first install (and where there is no window).
menu::NativeMenuBar* installed_app_menu();

}  // namespace brivel
