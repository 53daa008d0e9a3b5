/*
 * Registers two font commands to run on the worker thread, each a lambda that turns the font
 * code's result into an answer or a JSON error.
 */
#include "fonts/font_command_registration.hpp"

#include "core/command_args.hpp"
#include "core/command_registry.hpp"
#include "fonts/font_commands.hpp"

namespace brivel {

void register_font_commands(CommandRegistry& registry) {
  registry.add("list_system_fonts", CommandThread::Worker, [](const nlohmann::json&, AppHandle&) -> CommandResult {
    return Answer(fonts::to_json(fonts::list_system_fonts()));
  });
  registry.add("load_system_font", CommandThread::Worker, [](const nlohmann::json& json, AppHandle&) -> CommandResult {
    CommandArgs args("load_system_font", json);
    const auto family = args.string("family");
    const auto style = args.string("style");
    // One check after both reads covers either argument, and it must come before the values are
    // used.
    if (args.error()) return Err(nlohmann::json(*args.error()));
    auto font = fonts::load_system_font(family, style);
    if (!font.bytes) return Err(nlohmann::json(font.error));
    // Moves the font's bytes into the answer instead of copying them.
    return Answer(std::move(*font.bytes));
  });
}

}  // namespace brivel
