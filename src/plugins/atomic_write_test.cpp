/*
 * Runs write_file_atomically on real files in temporary folders and checks the contents, mode and
 * number of folder entries afterwards. Failures are provoked in three ways: by swapping one entry
 * of FileWriteOps, by killing a forked child in the middle of a write, and by taking away write
 * permission on the folder. Forked children do the write, while the parent waits and inspects what
 * is left on disk.
 */
#include "plugins/atomic_write.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "plugins/plugin_test_support.hpp"

namespace brivel {
namespace {

namespace fs = std::filesystem;
using testing_support::read_text;
using testing_support::TemporaryFolder;
using testing_support::write_text;

// A view, not a copy: the string must outlive it. A temporary passed in the call expression lives
// until that call has returned.
std::span<const std::uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Counts hidden files too, so a result of 1 means the target is there and no temporary file was
// left beside it.
std::size_t entries(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

mode_t mode_of(const fs::path& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

TEST(AtomicWrite, ReplacesTheFileAndKeepsItsMode) {
  TemporaryFolder folder;
  const auto target = folder.path() / "a.fig";
  write_text(target, "old contents");
  chmod(target.c_str(), 0640);
  ASSERT_TRUE(write_file_atomically(target, bytes_of("new")));
  EXPECT_EQ(read_text(target), "new");
  EXPECT_EQ(mode_of(target), 0640u);
  EXPECT_EQ(entries(folder.path()), 1u);
}

TEST(AtomicWrite, CreatesANewFileWithTheUsualMode) {
  TemporaryFolder folder;
  const auto target = folder.path() / "b.fig";
  // The umask belongs to the whole process, so it is fixed for the write and then restored. With
  // 022, the requested 0666 becomes 0644.
  const mode_t mask = umask(022);
  ASSERT_TRUE(write_file_atomically(target, bytes_of(std::string(200000, 'x'))));
  umask(mask);
  EXPECT_EQ(read_text(target).size(), 200000u);
  EXPECT_EQ(mode_of(target), 0644u);
}

TEST(AtomicWrite, RefusesAFolder) {
  TemporaryFolder folder;
  const auto result = write_file_atomically(folder.path(), bytes_of("x"));
  ASSERT_FALSE(result);
  EXPECT_NE(result.error().find("not a regular file"), std::string::npos);
}

// Fault hooks: a disk that fills up half-way, a flush that fails, a rename that fails.
ssize_t write_half_then_no_space(int fd, const void* data, size_t size) {
  // Even calls write half, odd calls fail. For 100000 bytes the first call writes 50000 and the
  // second, asked for the other 50000, reports a full disk. A case therefore uses two calls and
  // leaves the counter even for the next.
  static thread_local int calls = 0;
  if (calls++ % 2 == 0) return ::write(fd, data, size / 2);
  errno = ENOSPC;
  return -1;
}
int failing_fsync(int) {
  errno = EIO;
  return -1;
}
int failing_rename(const char*, const char*) {
  errno = EXDEV;
  return -1;
}

// One replaced system call and the part of the error text it must produce: the step name, then the
// system's wording for the errno the hook sets.
struct Fault {
  const char* name;
  FileWriteOps ops;
  const char* message;
};

class AtomicWriteFault : public testing::TestWithParam<Fault> {};

TEST_P(AtomicWriteFault, LeavesTheOldFileIntactAndNoTemporaryFile) {
  TemporaryFolder folder;
  const auto target = folder.path() / "doc.fig";
  write_text(target, "the old document");
  const auto result = write_file_atomically(target, bytes_of(std::string(100000, 'n')), GetParam().ops);
  ASSERT_FALSE(result);
  EXPECT_NE(result.error().find(GetParam().message), std::string::npos) << result.error();
  EXPECT_EQ(read_text(target), "the old document");
  EXPECT_EQ(entries(folder.path()), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicWriteFault,
    testing::Values(Fault{"no_space", {write_half_then_no_space, ::fsync, ::rename}, "write: No space left on device"},
                    Fault{"flush_fails", {::write, failing_fsync, ::rename}, "flush: Input/output error"},
                    Fault{"rename_fails", {::write, ::fsync, failing_rename}, "rename: Invalid cross-device link"}),
    [](const auto& info) { return std::string(info.param.name); });

// The process dies (kill -9) half-way through writing the new bytes.
ssize_t write_half_then_get_killed(int fd, const void* data, size_t size) {
  // Of the 1 MiB the test passes, 524288 bytes reach the temporary file before the signal.
  [[maybe_unused]] const ssize_t written = ::write(fd, data, size / 2);
  raise(SIGKILL);
  return -1;
}

// The folder's entries are not counted here: SIGKILL gives the child no chance to unlink its
// temporary file.
TEST(AtomicWrite, AProcessKilledMidWriteLeavesTheOldFileIntact) {
  TemporaryFolder folder;
  const auto target = folder.path() / "doc.fig";
  write_text(target, "the old document");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    (void)write_file_atomically(target, bytes_of(std::string(1 << 20, 'n')), {write_half_then_get_killed, ::fsync, ::rename});
    // Reached only if the signal did not end the child, and then WIFSIGNALED fails in the parent.
    // _exit also keeps the child from running the folder's destructor and the rest of the test
    // program.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  EXPECT_EQ(read_text(target), "the old document");
}

// Root ignores permission bits, so the refused write runs in a child that gave up root first.
TEST(AtomicWrite, AnUnprivilegedUserWhoMayNotWriteTheFolderKeepsTheOldFile) {
  TemporaryFolder folder;
  const auto target = folder.path() / "shared.fig";
  write_text(target, "the old document");
  chmod(target.c_str(), 0666);  // the file itself is writable
  chmod(folder.path().c_str(), 0755);  // but not its folder
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first, because a process that has given up root may no longer change it. Exit
    // code 2 tells a failed drop from a wrong result, which gives 1.
    if (geteuid() == 0 && (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)) _exit(2);
    // Needed when the tests run as an ordinary user, who owns the folder and could write to it
    // under 0755. After a drop from root this chmod fails, but 0755 already shuts the new user
    // out.
    if (geteuid() != 0) chmod(folder.path().c_str(), 0555);
    const auto result = write_file_atomically(target, bytes_of("new"));
    _exit(!result && result.error().find("cannot create a temporary file") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(read_text(target), "the old document");
  EXPECT_EQ(entries(folder.path()), 1u);
}

}  // namespace
}  // namespace brivel
