// Accelerator texts of the menu schema ("CmdOrCtrl+Shift+S") in GTK's accelerator syntax.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brivel::menu {

// "<Control><Shift>s"; nothing for a text with an unknown modifier or key, which is then dropped.
std::optional<std::string> gtk_accelerator(std::string_view accelerator);


}  // namespace brivel::menu
