/*
 * Sends the menu commands through a real registry to a fake application without a window, and
 * checks the answers.
 */
#include "menu/menu_commands.hpp"

#include <gtest/gtest.h>

#include "core/command_registry.hpp"
#include "plugins/fake_app_handle.hpp"

namespace brivel {
namespace {

using nlohmann::json;

// Without a window (as here) installing succeeds and shows nothing, and there is no menu to ask.
TEST(MenuCommands, WithoutAnApplicationMenuCheckMarksAreUnavailable) {
  CommandRegistry registry;
  register_menu_commands(registry);
  FakeAppHandle app;
  std::vector<CommandResult> answers;
  // Returns the newest answer, so dispatch has to call back before it returns; with a late first
  // answer, back() would read an empty vector.
  auto call = [&](std::string_view name, const char* args) {
    registry.dispatch(name, json::parse(args), app, [&](CommandResult result) { answers.push_back(std::move(result)); });
    return answers.back();
  };
  auto recent = call("set_recent_files", R"({"paths":["/home/u/a.fig"]})");
  ASSERT_TRUE(recent);
  EXPECT_EQ(std::get<json>(recent.value()), nullptr);
  // The arguments are complete here, so the missing menu is what gets reported.
  EXPECT_EQ(call("native_menu_checked", R"({"id":"autosave"})").error(), "Application menu is unavailable");
  EXPECT_EQ(call("set_native_menu_checked", R"({"id":"autosave","checked":true})").error(),
            "Application menu is unavailable");
  // With "checked" left out, the argument error wins over the missing menu, which shows that
  // arguments are examined first.
  EXPECT_EQ(call("set_native_menu_checked", R"({"id":"autosave"})").error(),
            "invalid args `checked` for command `set_native_menu_checked`: command set_native_menu_checked missing "
            "required key checked");
}

}  // namespace
}  // namespace brivel
