/*
 * Runs commands through the real registry against a fake application handle, from JSON arguments
 * to the answer. The helpers call and value_of turn the callback-style dispatch into a plain
 * return value, so each test reads as a direct call. The cases cover which names exist, how bad
 * arguments are reported, and the host's own probes.
 */
#include "lib/command_table.hpp"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "plugins/fake_app_handle.hpp"

namespace brivel {
namespace {

using nlohmann::json;

// Dispatches on this thread and runs the default main loop until the answer arrives.
CommandResult call(const CommandRegistry& registry, AppHandle& app, std::string_view name, json args = json::object()) {
  std::optional<CommandResult> answer;
  // The callback may run during dispatch or later from the main loop. It writes to answer by
  // reference, so this function must keep iterating until the value is there.
  registry.dispatch(name, std::move(args), app, [&](CommandResult result) { answer.emplace(std::move(result)); });
  while (!answer) g_main_context_iteration(nullptr, TRUE);
  return std::move(*answer);
}

// A failed result marks the test as failed and reads as JSON null, so the test can go on. The
// error is streamed only on failure, when there is one to read.
json value_of(const CommandResult& result) {
  EXPECT_TRUE(result) << result.error().dump();
  return result ? std::get<json>(result.value()) : json();
}

// GoogleTest makes a new fixture for each test, so no queued files carry over between tests.
class CommandTable : public testing::Test {
 protected:
  CommandRegistry registry = make_command_registry();
  FakeAppHandle app;
};

TEST_F(CommandTable, RegistersEveryCommand) {
  const char* names[] = {"build_fig_file",       "credential_read",          "credential_write",
                         "credential_remove",    "credential_status",        "credential_store_availability",
                         "list_system_fonts",    "load_system_font",         "proxy_http_request",
                         "set_recent_files",     "native_menu_checked",      "set_native_menu_checked",
                         "take_pending_open",    "updater_available",        "mcp_executable_available",
                         "set_close_guard",      "close_window"};
  for (const char* name : names) EXPECT_TRUE(registry.contains(name)) << name;
  // Begins with a registered name, which shows that lookup compares the whole name and not a
  // prefix.
  const auto result = call(registry, app, "take_pending_open_now");
  EXPECT_EQ(result.error(), "Command take_pending_open_now not found");
}

// Both args and error hold JSON text that the test parses, so an expected message carries its own
// quotation marks inside the raw string.
struct ErrorCase {
  const char* command;
  const char* args;
  const char* error;
};

// GoogleTest finds this overload through the argument's namespace and prints the command and
// arguments instead of the struct's bytes.
void PrintTo(const ErrorCase& c, std::ostream* out) {
  *out << c.command << " " << c.args;
}

class CommandErrors : public CommandTable, public testing::WithParamInterface<ErrorCase> {};

TEST_P(CommandErrors, TheFirstMissingOrIllTypedArgumentIsReported) {
  const auto& [command, args, error] = GetParam();
  const auto result = call(registry, app, command, json::parse(args));
  // Ends the test on an unexpected success, since error() may be read only from a failure.
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), json::parse(error));
}

// The rows cover a missing key, a wrong type, a byte of 256, a negative u32 and a bad list
// element. With id "snap" the first row gets past id and fails on checked, while id 3 fails at id
// although checked is valid. One row uses the delimiter x because its text contains a closing
// bracket followed by a quote, which would end a plain raw string.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandErrors,
    testing::Values(
        ErrorCase{"set_native_menu_checked", R"({"id":"snap"})",
                  R"("invalid args `checked` for command `set_native_menu_checked`: command set_native_menu_checked missing required key checked")"},
        ErrorCase{"set_native_menu_checked", R"({"id":3,"checked":true})",
                  R"("invalid args `id` for command `set_native_menu_checked`: invalid type: integer `3`, expected a string")"},
        ErrorCase{"credential_read", R"({})",
                  R"("invalid args `reference` for command `credential_read`: command credential_read missing required key reference")"},
        ErrorCase{"build_fig_file", R"({"schemaDeflated":[1,256],"kiwiData":[],"thumbnailPng":[],"metaJson":"{}"})",
                  R"x("invalid args `schemaDeflated` for command `build_fig_file`: invalid type: integer `256`, expected a byte (0..255)")x"},
        ErrorCase{"build_fig_file",
                  R"({"schemaDeflated":[1],"kiwiData":[2],"thumbnailPng":[3],"metaJson":"{}","figKiwiVersion":-1})",
                  R"("invalid args `figKiwiVersion` for command `build_fig_file`: invalid type: integer `-1`, expected u32")"},
        ErrorCase{"set_recent_files", R"({"paths":["/a.fig",7]})",
                  R"("invalid args `paths` for command `set_recent_files`: invalid type: integer `7`, expected a string")"},
        ErrorCase{"load_system_font", R"({"family":"Inter"})",
                  R"("invalid args `style` for command `load_system_font`: command load_system_font missing required key style")"}));

TEST_F(CommandTable, TakePendingOpenDrainsTheQueue) {
  app.queue.append({{"/d/a.fig"}, {"/d/b.pen"}});
  // Both entries come back in the order they were appended.
  EXPECT_EQ(value_of(call(registry, app, "take_pending_open")), json::parse(R"([{"path":"/d/a.fig"},{"path":"/d/b.pen"}])"));
  // The first call emptied the queue, and an empty queue answers an empty array, not null.
  EXPECT_EQ(value_of(call(registry, app, "take_pending_open")), json::array());
}

TEST(UpdaterAvailable, FollowsTheUpdaterPluginSection) {
  const auto registry = make_command_registry();
  FakeAppHandle shipped(make_app_config());
  EXPECT_EQ(value_of(call(registry, shipped, "updater_available")), false);
  AppConfig with_updater = make_app_config();
  // An empty section is enough, because the command asks only whether the section exists.
  with_updater.plugins["updater"] = json::object();
  FakeAppHandle updating(with_updater);
  EXPECT_EQ(value_of(call(registry, updating, "updater_available")), true);
}

TEST_F(CommandTable, McpExecutableIsLookedUpAfreshOnEveryCall) {
  // g_autofree releases only the name; the directory itself is removed at the end.
  g_autofree char* dir = g_dir_make_tmp("brivel-path-XXXXXX", nullptr);
  const std::string program = std::string(dir) + "/brivel-design-mcp-http";
  // Copied into a string, because changing PATH may invalidate the pointer that g_getenv returned.
  const std::string saved = g_getenv("PATH") ? g_getenv("PATH") : "";
  // A missing directory and an empty entry come first, so the search has to get past both to reach
  // the program.
  g_setenv("PATH", (std::string("/nonexistent::") + dir).c_str(), TRUE);

  EXPECT_EQ(value_of(call(registry, app, "mcp_executable_available")), false);
  std::ofstream(program) << "#!/bin/sh\n";
  // The file exists now but has no execute bit, so it must not count yet.
  chmod(program.c_str(), 0644);
  EXPECT_EQ(value_of(call(registry, app, "mcp_executable_available")), false);
  chmod(program.c_str(), 0755);
  EXPECT_EQ(value_of(call(registry, app, "mcp_executable_available")), true);
  std::filesystem::remove(program);
  // A directory usually has execute bits too, so a check of permissions alone would wrongly accept
  // this one.
  std::filesystem::create_directory(program);
  EXPECT_EQ(value_of(call(registry, app, "mcp_executable_available")), false);

  // The checks above use EXPECT, so a failed one still gets here and later tests find their PATH
  // restored.
  g_setenv("PATH", saved.c_str(), TRUE);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace brivel
