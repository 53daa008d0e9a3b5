/*
 * Checks how the first launch and later ones treat their argument lists, using one real document
 * and a fake application whose queue, events and focus requests are read back.
 */
#include "lib/setup.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "lib/second_launch.hpp"
#include "plugins/fake_app_handle.hpp"

namespace brivel {
namespace {

namespace fs = std::filesystem;

class LaunchArguments : public testing::Test {
 protected:
  void SetUp() override {
    g_autofree char* dir = g_dir_make_tmp("brivel-launch-XXXXXX", nullptr);
    // Canonical, so that it equals the paths the filter returns.
    dir_ = fs::canonical(dir);
    std::ofstream(dir_ / "doc.fig") << "x";
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  FakeAppHandle app;
};

TEST_F(LaunchArguments, SetupSkipsTheProgramNameAndSucceedsWithNothingToQueue) {
  // The program name is itself a valid document here, so the extension rule would let it in; only
  // skipping the first argument keeps the queue empty.
  const auto fig_named_program = (dir_ / "doc.fig").string();
  ASSERT_TRUE(run_setup(app, {fig_named_program}));
  EXPECT_TRUE(app.queue.take().empty());
  EXPECT_TRUE(app.events.empty());

  ASSERT_TRUE(run_setup(app, {"brivel-design", "--flag", (dir_ / "doc.fig").string()}));
  EXPECT_EQ(app.queue.take(), std::vector<PendingOpenFile>{{(dir_ / "doc.fig").string()}});
}

TEST_F(LaunchArguments, SecondLaunchesResolveAgainstTheirOwnDirectory) {
  // The program path stays in this list and is dropped for having no extension, while "doc.fig" is
  // found only if the passed directory is used.
  handle_second_launch(app, {"/usr/bin/brivel-design", "doc.fig"}, dir_.string());
  EXPECT_EQ(app.queue.take(), std::vector<PendingOpenFile>{{(dir_ / "doc.fig").string()}});
  EXPECT_EQ(app.focused, std::vector<std::string>{"main"});
}

TEST_F(LaunchArguments, ASecondLaunchWithoutDocumentsChangesNothing) {
  handle_second_launch(app, {"/usr/bin/brivel-design"}, dir_.string());
  EXPECT_TRUE(app.queue.take().empty());
  EXPECT_TRUE(app.events.empty());
  EXPECT_TRUE(app.focused.empty());
}

}  // namespace
}  // namespace brivel
