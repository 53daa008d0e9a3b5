/*
 * Drives the PATH lookup with small scripts that stand in for a login shell, covering a greeting,
 * a failure, a missing program and a hang. A separate test uses a pseudo-terminal to check when
 * the import is skipped.
 */
#include "lib/login_shell_path.hpp"

#include <fcntl.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace brivel {
namespace {

// Gives each test its own temporary directory for its scripts and removes it afterwards.
class StandInShell : public testing::Test {
 protected:
  void SetUp() override {
    g_autofree char* dir = g_dir_make_tmp("brivel-shell-XXXXXX", nullptr);
    dir_ = dir;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string script(const std::string& name, const std::string& body) {
    const auto path = dir_ / name;
    std::ofstream(path) << "#!/bin/sh\n" << body;
    // Without the execute bit the script could not be started as a program.
    chmod(path.c_str(), 0755);
    return path;
  }

  std::filesystem::path dir_;
};

TEST_F(StandInShell, ThePathComesFromTheLoginShellAfterItsGreeting) {
  // Started as `<shell> -l -c <script>`: greet, set the login PATH, then run the script.
  const auto shell = script("login-sh",
                            "echo 'Welcome back'\n"
                            "[ \"$1\" = -l ] || exit 3\n"
                            "shift\n"
                            "PATH=/opt/tools/bin:/usr/bin:/bin\n"
                            "export PATH\n"
                            "exec /bin/sh \"$@\"\n");
  EXPECT_EQ(login_shell_path(shell, std::chrono::seconds(10)), "/opt/tools/bin:/usr/bin:/bin");
}

TEST_F(StandInShell, AFailingShellLeavesNothingToImport) {
  // Prints the marker and a path but exits with 1: the exit status outweighs usable output.
  EXPECT_EQ(login_shell_path(script("broken-sh", "echo __BRIVEL_LOGIN_PATH__/x; exit 1\n"), std::chrono::seconds(10)),
            std::nullopt);
  // Here no process starts at all.
  EXPECT_EQ(login_shell_path((dir_ / "missing-sh").string(), std::chrono::seconds(10)), std::nullopt);
}

TEST_F(StandInShell, AHangingShellIsKilledAtTheTimeLimit) {
  // exec makes sleep take over the shell's process, so the kill hits it directly. Only the 200 ms
  // limit can end this soon, as the sleep lasts 600 seconds.
  EXPECT_EQ(login_shell_path(script("hanging-sh", "exec sleep 600\n"), std::chrono::milliseconds(200)), std::nullopt);
}

TEST(LoginShellPathDecision, ATerminalOnAnyStandardStreamKeepsTheInheritedPath) {
  int controller = -1, terminal = -1;
  // A pseudo-terminal gives a descriptor that isatty accepts, even where tests run without a
  // terminal.
  ASSERT_EQ(openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);
  const int null_device = open("/dev/null", O_RDWR);
  // The variable may be set around the tests, and would then turn the expected true into false.
  g_unsetenv(kSkipLoginShellPathVariable);

  // The terminal is tried in the first and the last position, so a check of stdin alone would not
  // pass.
  EXPECT_FALSE(should_import_login_shell_path({terminal, null_device, null_device}));
  EXPECT_FALSE(should_import_login_shell_path({null_device, null_device, terminal}));
  EXPECT_TRUE(should_import_login_shell_path({null_device, null_device, null_device}));

  g_setenv(kSkipLoginShellPathVariable, "1", TRUE);
  // The same three descriptors gave true above, so the variable alone decides here.
  EXPECT_FALSE(should_import_login_shell_path({null_device, null_device, null_device}));
  g_unsetenv(kSkipLoginShellPathVariable);

  close(null_device);
  close(terminal);
  close(controller);
}

}  // namespace
}  // namespace brivel
