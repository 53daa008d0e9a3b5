// A program started from a desktop launcher inherits a bare PATH; the user's login shell knows the
// real one (where `brivel-design-mcp-http` and the agent programs live). Started from a terminal,
// the inherited PATH is already the user's and is left alone.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>

namespace brivel {

// Set to "1" to keep the inherited PATH even without a terminal (the desktop tests do, since CI runs
// without one and the import would replace the test's PATH).
inline constexpr const char* kSkipLoginShellPathVariable = "BRIVEL_SKIP_LOGIN_SHELL_PATH";
inline constexpr std::chrono::milliseconds kLoginShellTimeLimit{5000};

// True when none of the descriptors (stdin, stdout, stderr) is a terminal and the import is not turned off.
bool should_import_login_shell_path(const std::array<int, 3>& standard_streams);

// Asks `shell` as a login shell for its PATH; nothing when it fails, prints nothing or outlives `limit`
// (it is then killed).
std::optional<std::string> login_shell_path(const std::string& shell, std::chrono::milliseconds limit);

// Start-up step: replaces PATH with the login shell's when `should_import_login_shell_path` holds for
// this process. Every failure keeps the inherited PATH.
void import_login_shell_path();

}  // namespace brivel
