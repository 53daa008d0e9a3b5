/*
 * Runs small commands through a CommandRegistry and checks on which thread they run and answer,
 * how exceptions turn into error values, and which error an unfinished feature reports. Worker
 * answers are delivered by the GLib main loop, so the tests must iterate the default context until
 * one arrives.
 */
#include "core/command_registry.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "core/app_handle.hpp"
#include "core/command_args.hpp"

namespace brivel {
namespace {

using nlohmann::json;

// The registry only hands the application on, and the bodies here never look at it.
class UnusedApp final : public AppHandle {
 public:
  // There is no object to return a reference to, so these throw. Inside a command body the throw
  // would come back as an error answer, which shows that the body touched the application after
  // all.
  const AppConfig& config() const override { throw std::logic_error("unused"); }
  PendingOpen& pending_open() override { throw std::logic_error("unused"); }
  FsScope& fs_scope() override { throw std::logic_error("unused"); }
  const PermissionPolicy& permission_policy() const override { throw std::logic_error("unused"); }
  void emit(std::string_view, const json&) override {}
  void focus_window(std::string_view) override {}
  GtkWindow* main_gtk_window() override { return nullptr; }
};

// Dispatches on this thread and runs the default main loop until the answer arrives.
CommandResult call(const CommandRegistry& registry, AppHandle& app, std::string_view name, json args = json::object()) {
  std::optional<CommandResult> answer;
  // The lambda refers to the local `answer`, so this function must not return before the responder
  // has run. A UI command has already answered here and the loop below is skipped.
  registry.dispatch(name, std::move(args), app, [&](CommandResult result) { answer.emplace(std::move(result)); });
  while (!answer) g_main_context_iteration(nullptr, TRUE);
  return std::move(*answer);
}

TEST(CommandRegistry, WorkerCommandsRunOffTheCallingThreadAndAnswerOnIt) {
  CommandRegistry registry;
  const auto caller = g_thread_self();
  GThread* ran_on = nullptr;
  registry.add("probe", CommandThread::Worker, [&](const json& args, AppHandle&) -> CommandResult {
    // Written on the worker thread, but read by the test only after the answer has come in, so the
    // two accesses do not overlap.
    ran_on = g_thread_self();
    return Answer(Bytes{args.at("n").get<std::uint8_t>()});
  });
  UnusedApp app;
  std::optional<CommandResult> answer;
  GThread* answered_on = nullptr;
  registry.dispatch("probe", json{{"n", 7}}, app, [&](CommandResult result) {
    answered_on = g_thread_self();
    answer.emplace(std::move(result));
  });
  // The body may already have finished, but its answer needs a main loop iteration, and none has
  // run since the dispatch.
  EXPECT_FALSE(answer) << "a worker command answers later, from the main loop";
  while (!answer) g_main_context_iteration(nullptr, TRUE);
  EXPECT_NE(ran_on, caller);
  EXPECT_EQ(answered_on, caller);
  EXPECT_EQ(std::get<Bytes>(answer->value()), Bytes{7});
}

TEST(CommandRegistry, AnExceptionInABodyBecomesAnErrorAnswer) {
  CommandRegistry registry;
  registry.add("throws_ui", CommandThread::Ui, [](const json& args, AppHandle&) -> CommandResult {
    return Answer(args.at("missing"));
  });
  registry.add("throws_worker", CommandThread::Worker, [](const json&, AppHandle&) -> CommandResult {
    throw std::runtime_error("disk on fire");
  });
  UnusedApp app;
  // Only the start is compared, by rfind at position 0, because the rest is the JSON library's own
  // wording for the missing key.
  EXPECT_EQ(call(registry, app, "throws_ui").error().get<std::string>().rfind("command throws_ui failed: ", 0), 0u);
  EXPECT_EQ(call(registry, app, "throws_worker").error(), "command throws_worker failed: disk on fire");
}

TEST(CommandRegistry, AFeatureNotBuiltYetAnswersItsArgumentErrorFirst) {
  CommandRegistry registry;
  registry.add("later", CommandThread::Ui, [](const json& json, AppHandle&) -> CommandResult {
    CommandArgs args("later", json);
    args.string("id");
    // The parameter `json` hides the alias of that name, yet `json::object` still works: before
    // `::` only types and namespaces are looked up.
    return unavailable_after_args(args, json::object({{"code", "unavailable"}, {"message", not_available_yet("later")}}));
  });
  UnusedApp app;
  EXPECT_EQ(call(registry, app, "later").error(),
            "invalid args `id` for command `later`: command later missing required key id");
  // With `id` present no argument error is recorded, so the feature's own error object comes
  // through unchanged.
  EXPECT_EQ(call(registry, app, "later", {{"id", "x"}}).error(),
            json::parse(R"({"code":"unavailable","message":"later is not available yet"})"));
}

}  // namespace
}  // namespace brivel
