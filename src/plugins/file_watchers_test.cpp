/*
 * Checks the watchers against changes made by separate shell processes, with real files and a
 * running main loop. Each test makes its changes first and then runs the loop, which delivers the
 * events, lets the quiet period pass and collects the reports in `events`. Waiting on past the
 * first report is what shows that a burst gave exactly one.
 */
#include "plugins/file_watchers.hpp"

#include <gtest/gtest.h>

#include "plugins/plugin_test_support.hpp"

namespace brivel {
namespace {

namespace fs = std::filesystem;
using testing_support::iterate_until;
using testing_support::TemporaryFolder;
using testing_support::write_text;

constexpr std::chrono::milliseconds kDelay{500};

class FileWatching : public testing::Test {
 protected:
  void SetUp() override { write_text(file, "first"); }

  // Runs `command` as another program would, through the shell.
  void outside(const std::string& command) {
    int status = 0;
    // The command is wrapped in single quotes, so it must not contain any itself. The call waits
    // for the shell to end, so the changes are complete before the loop runs again.
    ASSERT_TRUE(g_spawn_command_line_sync(("sh -c '" + command + "'").c_str(), nullptr, nullptr, &status, nullptr));
    ASSERT_EQ(status, 0);
  }
  // Runs the loop for twice the delay, long enough for any pending report to arrive.
  void stay_quiet() {
    // The monotonic clock counts microseconds: 2 * 500 ms * 1000 is one second.
    const auto until = g_get_monotonic_time() + 2 * kDelay.count() * 1000;
    iterate_until([&] { return g_get_monotonic_time() > until; });
  }
  // Waits for the first report, then stays quiet so a second report would show.
  void settle() {
    iterate_until([&] { return !events.empty(); });
    stay_quiet();
  }

  // Members are destroyed in reverse order, so the watchers go before `events` and the folder, and
  // no report can reach a vector that is gone.
  TemporaryFolder folder;
  fs::path file = folder.path() / "doc.fig";
  std::vector<nlohmann::json> events;
  FileWatchers watchers;
  WatchNotify record = [this](const nlohmann::json& event) { events.push_back(event); };
};

TEST_F(FileWatching, AnAtomicReplaceIsOneModification) {
  ASSERT_TRUE(watchers.watch(file, kDelay, record));
  // Writes a hidden neighbour and renames it over the file, as many editors save.
  outside("cd " + folder.path().string() + " && printf second > .doc.fig.tmp && mv .doc.fig.tmp doc.fig");
  settle();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], nlohmann::json::parse(R"({"paths": [")" + file.string() +
                                             R"("], "type": {"modify": {"kind": "any"}}})"));
}

TEST_F(FileWatching, ABurstOfWritesIsOneModificationAndRemovalIsReported) {
  ASSERT_TRUE(watchers.watch(file, kDelay, record));
  outside("cd " + folder.path().string() + " && printf a >> doc.fig && printf b >> doc.fig && touch other");
  settle();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_TRUE(events[0]["type"].contains("modify"));
  // The same watch goes on reporting after its first report; clearing lets settle wait for the
  // next one.
  events.clear();
  outside("rm " + file.string());
  settle();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_TRUE(events[0]["type"].contains("remove"));
}

TEST_F(FileWatching, ChangesBesideTheFileAndAfterUnwatchAreNotReported) {
  const auto id = watchers.watch(file, kDelay, record);
  ASSERT_TRUE(id);
  outside("touch " + (folder.path() / "neighbour.fig").string());
  stay_quiet();
  EXPECT_TRUE(events.empty());
  ASSERT_TRUE(watchers.unwatch(id.value()));
  outside("printf changed > " + file.string());
  stay_quiet();
  EXPECT_TRUE(events.empty());
  // The first unwatch removed the id, so a second finds nothing.
  EXPECT_FALSE(watchers.unwatch(id.value()));
}

}  // namespace
}  // namespace brivel
