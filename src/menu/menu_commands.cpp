// Recent files and check marks of the native menu; all three run on the user-interface thread.
#include "menu/menu_commands.hpp"

#include "core/command_args.hpp"
#include "core/command_registry.hpp"
#include "menu/app_menu.hpp"
#include "menu/native_menu_bar.hpp"

namespace brivel {

namespace {

// Also the answer where there is no window, since no menu is then installed.
constexpr const char* kNoMenu = "Application menu is unavailable";

// Call only after args.error() was found set; it is dereferenced here without a check.
CommandResult argument_error(const CommandArgs& args) { return Err(nlohmann::json(*args.error())); }

}  // namespace

void register_menu_commands(CommandRegistry& registry) {
  // The whole menu is laid out and built again for each new list; no single item is changed in
  // place.
  registry.add("set_recent_files", CommandThread::Ui, [](const nlohmann::json& json, AppHandle& app) -> CommandResult {
    CommandArgs args("set_recent_files", json);
    std::vector<std::string> paths = args.string_list("paths");
    if (args.error()) return argument_error(args);
    // Success does not mean that a menu exists: without a window install_app_menu returns early
    // and still succeeds.
    auto installed = install_app_menu(app, paths);
    if (!installed) return Err(nlohmann::json(installed.error()));
    return Answer(nlohmann::json(nullptr));
  });
  registry.add("native_menu_checked", CommandThread::Ui, [](const nlohmann::json& json, AppHandle&) -> CommandResult {
    CommandArgs args("native_menu_checked", json);
    std::string id = args.string("id");
    if (args.error()) return argument_error(args);
    // Asked for anew on each call, because set_recent_files replaces the menu bar and destroys the
    // old one; a kept pointer would dangle.
    menu::NativeMenuBar* menu = installed_app_menu();
    if (!menu) return Err(nlohmann::json(kNoMenu));
    // The result holds either an error or the mark, so an unchecked item is a successful answer of
    // false.
    auto checked = menu->checked(id);
    if (!checked) return Err(nlohmann::json(checked.error()));
    return Answer(nlohmann::json(checked.value()));
  });
  registry.add("set_native_menu_checked", CommandThread::Ui,
               [](const nlohmann::json& json, AppHandle&) -> CommandResult {
                 CommandArgs args("set_native_menu_checked", json);
                 std::string id = args.string("id");
                 bool checked = args.boolean("checked");
                 // One check covers both reads, and it comes before the menu is touched, so a bad
                 // argument changes no mark.
                 if (args.error()) return argument_error(args);
                 menu::NativeMenuBar* menu = installed_app_menu();
                 if (!menu) return Err(nlohmann::json(kNoMenu));
                 auto set = menu->set_checked(id, checked);
                 if (!set) return Err(nlohmann::json(set.error()));
                 return Answer(nlohmann::json(nullptr));
               });
}

}  // namespace brivel
