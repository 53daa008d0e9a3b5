/*
 * Sends credential commands through a real CommandRegistry and checks their JSON answers while no
 * session bus can be reached. The fixture points the bus address at a missing socket and then
 * registers the commands; `call` dispatches one and runs the main loop until its answer arrives.
 * This separates errors found in the arguments from those the store reports.
 */
#include "credentials/credential_commands.hpp"

#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include "core/command_registry.hpp"
#include "plugins/fake_app_handle.hpp"

namespace brivel {
namespace {

using nlohmann::json;

// The commands reach a session bus that does not exist, so every store call is "unavailable".
class CredentialCommands : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = g_dir_make_tmp("brivel-nobus-XXXXXX", nullptr);
    // The directory exists but nothing creates `absent` in it, so connecting fails. The address
    // must be set before the first command tries to reach the bus.
    g_autofree gchar* address = g_strdup_printf("unix:path=%s/absent", dir_);
    g_setenv("DBUS_SESSION_BUS_ADDRESS", address, TRUE);
    register_credential_commands(registry_);
  }
  void TearDown() override {
    // g_rmdir removes only an empty directory, which holds as long as the tests put nothing in it.
    g_rmdir(dir_);
    g_free(dir_);
  }

  CommandResult call(std::string_view name, const char* args) {
    std::optional<CommandResult> answer;
    registry_.dispatch(name, json::parse(args), app_, [&](CommandResult result) { answer.emplace(std::move(result)); });
    while (!answer) g_main_context_iteration(nullptr, TRUE);
    return std::move(*answer);
  }

  gchar* dir_ = nullptr;
  CommandRegistry registry_;
  FakeAppHandle app_;
};

const json kUnavailable = {{"code", "unavailable"}, {"message", "The system credential store is unavailable"}};

TEST_F(CredentialCommands, MalformedReferencesAreArgumentErrors) {
  const std::string detail = "expected the texts integrationId, profileId and field";
  // Three ways to be malformed: a missing `field`, a plain text instead of a structure, and an
  // array whose third element is a number.
  for (const char* args : {R"({"reference":{"integrationId":"a","profileId":"b"}})", R"({"reference":"v1:a:b:c"})",
                           R"({"reference":["a","b",3]})"}) {
    auto result = call("credential_read", args);
    ASSERT_FALSE(result) << args;
    EXPECT_EQ(result.error(), "invalid args `reference` for command `credential_read`: " + detail) << args;
  }
  // An array of three texts is a valid reference, so the first error is now the missing `value`.
  auto missing_value = call("credential_write", R"({"reference":["a","b","c"]})");
  ASSERT_FALSE(missing_value);
  EXPECT_EQ(missing_value.error(),
            "invalid args `value` for command `credential_write`: command credential_write missing required key value");
}

TEST_F(CredentialCommands, WellFormedCallsReachTheStoreOrItsRules) {
  auto array_form = call("credential_read", R"({"reference":["openrouter","default","api-key"]})");
  ASSERT_FALSE(array_form);
  EXPECT_EQ(array_form.error(), kUnavailable);

  // The empty value is reported even though the bus is absent too, so this rule takes precedence
  // over the unavailable store.
  auto empty_value = call("credential_write", R"({"reference":{"integrationId":"A","profileId":"b","field":"c"},"value":""})");
  ASSERT_FALSE(empty_value);
  EXPECT_EQ(empty_value.error(), (json{{"code", "invalid-value"}, {"message", "Credential value is invalid"}}));

  // For these two commands an unreachable store is a successful answer with the text
  // "unavailable", not an error.
  auto status = call("credential_status", R"({"reference":{"integrationId":"a","profileId":"b","field":"c"}})");
  ASSERT_TRUE(status);
  EXPECT_EQ(std::get<json>(status.value()), "unavailable");
  auto availability = call("credential_store_availability", "{}");
  ASSERT_TRUE(availability);
  EXPECT_EQ(std::get<json>(availability.value()), "unavailable");
}

}  // namespace
}  // namespace brivel
