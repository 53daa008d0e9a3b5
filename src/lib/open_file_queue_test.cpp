/*
 * Exercises the path from raw argument to queued document against real files in a temporary
 * directory, with a fake application recording grants, events and focus requests. The earlier
 * tests check the conversion and filter steps on their own; the later ones pass paths straight to
 * queue_open_paths and read back what the fake recorded.
 */
#include "lib/open_file_queue.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <fstream>

#include "plugins/fake_app_handle.hpp"

namespace brivel {
namespace {

namespace fs = std::filesystem;

// Gives each test a directory of its own, removed with its contents afterwards.
class OpenFileQueue : public testing::Test {
 protected:
  void SetUp() override {
    g_autofree char* dir = g_dir_make_tmp("brivel-open-XXXXXX", nullptr);
    // Made canonical because file_association_path returns canonical paths; a temporary directory
    // reached through a link would otherwise break the comparisons.
    dir_ = fs::canonical(dir);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Creates the file with one byte of content and returns its full path; the content plays no part
  // in the filter.
  fs::path file(const std::string& name) {
    std::ofstream(dir_ / name) << "x";
    return dir_ / name;
  }
  std::string url_path() const { return dir_.string(); }

  fs::path dir_;
};

TEST_F(OpenFileQueue, KeepsOnlyExistingFigAndPenFilesInOrderWithDuplicates) {
  file("a.fig");
  file("B.FIG");
  file("c d.pen");
  file("notes.txt");
  fs::create_directory(dir_ / "dir.fig");
  // Besides the documents, the list holds two switches, a wrong extension, a directory named like
  // a document and a missing file. Each has to vanish without disturbing the order of the rest.
  const std::vector<std::string> args = {"--x",       "notes.txt", "a.fig", "B.FIG", "file://localhost" + url_path() + "/c%20d.pen",
                                         "dir.fig/", "missing.fig", "a.fig", "-"};
  EXPECT_EQ(open_paths_from_args(args, dir_),
            (std::vector<fs::path>{dir_ / "a.fig", dir_ / "B.FIG", dir_ / "c d.pen", dir_ / "a.fig"}));
}

TEST_F(OpenFileQueue, UrlsConvertWhenTheirHostIsLocal) {
  const auto doc = file("x y.fig");
  const auto upper = file("UP.FIG");
  struct Case {
    std::string arg;
    std::optional<fs::path> expected;
  };
  // Any scheme is accepted, the host is compared without regard to case, and a query or fragment
  // is not part of the path.
  const Case cases[] = {
      {"file://" + url_path() + "/x%20y.fig", doc},
      {"file:" + url_path() + "/x%20y.fig", doc},
      {"file://localhost" + url_path() + "/UP.FIG", upper},
      {"http://localhost" + url_path() + "/x%20y.fig", doc},
      {"custom://LOCALHOST" + url_path() + "/x%20y.fig?query#part", doc},
      {"file://otherhost" + url_path() + "/x%20y.fig", std::nullopt},
      {"mailto:x%20y.fig", std::nullopt},
  };
  for (const auto& [arg, expected] : cases) {
    const auto path = path_from_arg(arg, dir_);
    // Holds for the last two rows as well: their arguments become relative paths under dir_, and
    // it is file_association_path that rejects them because no such file exists.
    ASSERT_TRUE(path) << arg;
    EXPECT_EQ(file_association_path(*path), expected) << arg;
  }
}

TEST_F(OpenFileQueue, AnotherHostIsARelativePathUnderTheWorkingDirectory) {
  EXPECT_EQ(path_from_arg("file://otherhost/tmp/a.fig", "/work"), fs::path("/work/file://otherhost/tmp/a.fig"));
  EXPECT_EQ(path_from_arg("/abs/a.fig", "/work"), fs::path("/abs/a.fig"));
  EXPECT_EQ(path_from_arg("-psn_0_1", "/work"), std::nullopt);
  // Joining to an empty directory leaves the relative path as it was.
  EXPECT_EQ(path_from_arg("rel.fig", ""), fs::path("rel.fig"));
}

TEST_F(OpenFileQueue, LinksAreJudgedByTheirTarget) {
  const auto text = file("target.txt");
  const auto pen = file("target.pen");
  // The two links are opposites: one has a document's name and a text target, the other a plain
  // name and a document target.
  fs::create_symlink(text, dir_ / "link.fig");
  fs::create_symlink(pen, dir_ / "plain-link");
  EXPECT_EQ(file_association_path(dir_ / "link.fig"), std::nullopt);
  EXPECT_EQ(file_association_path(dir_ / "plain-link"), pen);
  // Canonicalising walks the real directories, so "sub/.." fails until `sub` exists, although
  // removing the pair from the text would give a valid path.
  EXPECT_EQ(file_association_path(dir_ / "sub/../target.pen"), std::nullopt);
  fs::create_directory(dir_ / "sub");
  EXPECT_EQ(file_association_path(dir_ / "sub/../target.pen"), pen);
}

TEST_F(OpenFileQueue, InvalidUtf8InAPathBecomesTheReplacementCharacter) {
  // The byte E9 followed by a dot is not valid UTF-8. The queued text carries U+FFFD, the bytes EF
  // BF BD, in its place.
  const auto odd = file("caf\xE9.fig");
  FakeAppHandle app;
  queue_open_paths(app, {odd});
  EXPECT_EQ(app.queue.take(), (std::vector<PendingOpenFile>{{(dir_ / "caf\xEF\xBF\xBD.fig").string()}}));
}

TEST_F(OpenFileQueue, QueueingGrantsNotifiesFocusesAndTakeDrains) {
  const auto a = file("a.fig");
  const auto b = file("b.pen");
  FakeAppHandle app;
  queue_open_paths(app, {a, b});
  EXPECT_TRUE(app.scope.is_allowed(a));
  EXPECT_TRUE(app.scope.is_allowed(b));
  EXPECT_FALSE(app.scope.is_allowed(dir_ / "other.fig"));
  // Two files still make a single event and, below, a single focus request.
  ASSERT_EQ(app.events.size(), 1u);
  EXPECT_EQ(app.events[0].first, "open-associated-files");
  EXPECT_TRUE(app.events[0].second.is_null());
  EXPECT_EQ(app.focused, std::vector<std::string>{"main"});
  EXPECT_EQ(app.queue.take(), (std::vector<PendingOpenFile>{{a.string()}, {b.string()}}));
  // The first take emptied the queue.
  EXPECT_TRUE(app.queue.take().empty());
}

TEST_F(OpenFileQueue, NothingToQueueSendsNoEventAndAsksNoFocus) {
  FakeAppHandle app;
  queue_open_paths(app, {});
  EXPECT_TRUE(app.events.empty());
  EXPECT_TRUE(app.focused.empty());
}

}  // namespace
}  // namespace brivel
