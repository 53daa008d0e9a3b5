/*
 * Runs small shell scripts through ChildProcesses and checks the events they produce. Events
 * arrive only while the main loop turns, so after starting a script a test has to iterate the loop
 * until the awaited event is recorded, and only then compare.
 */
#include "plugins/child_processes.hpp"

#include <gtest/gtest.h>

#include "plugins/plugin_test_support.hpp"

namespace brivel {
namespace {

using nlohmann::json;
using testing_support::iterate_until;

class Children : public testing::Test {
 protected:
  Result<std::uint32_t, std::string> start(std::string script, bool raw = false,
                                           std::map<std::string, std::string> env = {}) {
    SpawnRequest request{"/bin/sh", {"-c", std::move(script)}, std::nullopt, std::move(env), raw};
    return children.spawn(request, [this](const json& event) { events.push_back(event); });
  }
  // "terminated" is the last event of a child, so once it is at the back the recorded output is
  // complete.
  bool ended() {
    return iterate_until([&] { return !events.empty() && events.back()["event"] == "terminated"; });
  }
  std::vector<json> of(const char* stream) {
    std::vector<json> data;
    for (const auto& event : events)
      if (event["event"] == stream) data.push_back(event["data"]);
    return data;
  }

  ChildProcesses children;
  std::vector<json> events;
};

TEST_F(Children, StreamLinesOfBothOutputsThenTheExitCode) {
  // Covers a CRLF ending, a plain newline and a last line with no newline at all.
  ASSERT_TRUE(start("printf 'one\\r\\ntwo\\npartial'; echo oops >&2; exit 3"));
  ASSERT_TRUE(ended());
  EXPECT_EQ(of("stdout"), (std::vector<json>{"one", "two", "partial"}));
  EXPECT_EQ(of("stderr"), (std::vector<json>{"oops"}));
  EXPECT_EQ(events.back()["data"], json::parse(R"({"code": 3, "signal": null})"));
}

TEST_F(Children, RawOutputArrivesAsBytes) {
  ASSERT_TRUE(start("printf 'A\\001'", true));
  ASSERT_TRUE(ended());
  json bytes = json::array();
  // Output may be split into chunks at any point, so they are joined before comparing.
  for (const auto& chunk : of("stdout")) bytes.insert(bytes.end(), chunk.begin(), chunk.end());
  EXPECT_EQ(bytes, json::array({65, 1}));
}

TEST_F(Children, StandardInputIsWrittenAndKillEndsTheChild) {
  const auto echo = start("read line; echo \"got $line\"; sleep 60");
  ASSERT_TRUE(echo);
  const std::string text = "hello\n";
  ASSERT_TRUE(children.write_stdin(echo.value(), {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
  // Waiting for the echoed line proves that the input arrived before the kill ends the script.
  ASSERT_TRUE(iterate_until([&] { return !of("stdout").empty(); }));
  EXPECT_EQ(of("stdout"), (std::vector<json>{"got hello"}));
  ASSERT_TRUE(children.kill(echo.value()));
  ASSERT_TRUE(ended());
  EXPECT_EQ(events.back()["data"], json::parse(R"({"code": null, "signal": 9})"));
  // The entry was erased when the child terminated, so its id is now unknown.
  EXPECT_EQ(children.kill(echo.value()).error(), "no child process with id " + std::to_string(echo.value()));
}

TEST_F(Children, RefuseLoaderVariablesAndMissingFolders) {
  EXPECT_EQ(start("true", false, {{"LD_PRELOAD", "/tmp/x.so"}}).error(),
            "environment variable not allowed for a child process: LD_PRELOAD");
  EXPECT_EQ(start("true", false, {{"NODE_OPTIONS", "--require /tmp/x.js"}}).error(),
            "environment variable not allowed for a child process: NODE_OPTIONS");
  // Built by hand because start() passes no working folder.
  SpawnRequest request{"/bin/true", {}, "/no/such/folder", {}, false};
  EXPECT_FALSE(children.spawn(request, [](const json&) {}));
  // An ordinary variable passes the check and reaches the script.
  ASSERT_TRUE(start("printf \"$GREETING\"", false, {{"GREETING", "hi"}}));
  ASSERT_TRUE(ended());
  EXPECT_EQ(of("stdout"), (std::vector<json>{"hi"}));
}

}  // namespace
}  // namespace brivel
