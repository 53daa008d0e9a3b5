/*
 * Drives the registered commands by name on real files in a temporary folder. SetUp fills the
 * registry through register_plugins, and the helpers value, bytes and error each make one call and
 * check the kind of result, so a test reads as a list of calls and answers. Refusals are a table
 * of arguments and exact messages. Each test has its own folder, registry and app object.
 */
#include "plugins/fs_plugin.hpp"

#include <gtest/gtest.h>

#include "plugins/fake_app_handle.hpp"
#include "plugins/plugin_test_support.hpp"
#include "plugins/plugins.hpp"

namespace brivel {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::call;
using testing_support::read_text;
using testing_support::TemporaryFolder;
using testing_support::write_text;

class FsPlugin : public testing::Test {
 protected:
  void SetUp() override { register_plugins(registry); }

  // Expects a JSON answer; std::get throws if the command answered raw bytes, as read_file does. A
  // failed call is recorded with its error and gives null, so the test goes on.
  json value(std::string_view command, json args) {
    const auto result = call(registry, app, command, std::move(args));
    EXPECT_TRUE(result) << command << ": " << (result ? "" : result.error().dump());
    return result ? std::get<json>(result.value()) : json();
  }
  Bytes bytes(std::string_view command, json args) {
    auto result = call(registry, app, command, std::move(args));
    EXPECT_TRUE(result) << command;
    return result ? std::get<Bytes>(result.value()) : Bytes();
  }
  // Expects a refusal whose payload is a JSON string; an unexpected success is recorded and gives
  // an empty text.
  std::string error(std::string_view command, json args) {
    const auto result = call(registry, app, command, std::move(args));
    EXPECT_FALSE(result) << command;
    return result ? "" : result.error().get<std::string>();
  }
  std::string in(const std::string& name) const { return (folder.path() / name).string(); }

  TemporaryFolder folder;
  CommandRegistry registry;
  FakeAppHandle app;
};

TEST_F(FsPlugin, WritesReadsAndDescribesWholeFiles) {
  // A command with nothing to report answers JSON null, which the comparison with nullptr checks.
  EXPECT_EQ(value("plugin:fs|mkdir", {{"path", in("a/b")}, {"recursive", true}}), nullptr);
  EXPECT_EQ(value("plugin:fs|write_file", {{"path", in("a/b/doc.fig")}, {"data", {0, 1, 255}}}), nullptr);
  // 0 would end a C string and 255 is never valid in UTF-8, so this shows that the bytes are not
  // handled as text on the way.
  EXPECT_EQ(bytes("plugin:fs|read_file", {{"path", in("a/b/doc.fig")}}), (Bytes{0, 1, 255}));
  const auto info = value("plugin:fs|stat", {{"path", in("a/b/doc.fig")}});
  EXPECT_EQ(info["size"], 3);
  EXPECT_EQ(info["isFile"], true);
  EXPECT_GT(info["mtime"].get<std::int64_t>(), 0);
  EXPECT_EQ(value("plugin:fs|remove", {{"path", in("a")}, {"recursive", true}}), nullptr);
  EXPECT_FALSE(fs::exists(in("a")));
}

TEST_F(FsPlugin, ReadsRangesThroughAHandleAndClosesIt) {
  write_text(in("doc.fig"), "0123456789");
  const auto id = value("plugin:fs|open", {{"path", in("doc.fig")}, {"read", true}});
  EXPECT_EQ(value("plugin:fs|fstat", {{"rid", id}})["size"], 10);
  EXPECT_EQ(value("plugin:fs|seek", {{"rid", id}, {"offset", -3}, {"whence", "end"}}), 7);
  // The position is 10 - 3 = 7, so three bytes remain; asking for 8 returns those three and is no
  // error.
  EXPECT_EQ(bytes("plugin:fs|read", {{"rid", id}, {"len", 8}}), (Bytes{'7', '8', '9'}));
  EXPECT_EQ(value("plugin:resources|close", {{"rid", id}}), nullptr);
  EXPECT_EQ(error("plugin:fs|read", {{"rid", id}, {"len", 1}}), "no open file with id " + id.dump());
}

struct BadCall {
  const char* name;
  const char* command;
  const char* args;  // "@" stands for the temporary folder
  const char* error;
};

class FsPluginRefusal : public FsPlugin, public testing::WithParamInterface<BadCall> {};

TEST_P(FsPluginRefusal, AnswersAClearError) {
  std::string args = GetParam().args;
  // Only the first @ is replaced, so a row may name the folder once in its arguments and once in
  // its message.
  if (const auto at = args.find('@'); at != std::string::npos) args.replace(at, 1, folder.path().string());
  std::string expected = GetParam().error;
  if (const auto at = expected.find('@'); at != std::string::npos) expected.replace(at, 1, folder.path().string());
  EXPECT_EQ(error(GetParam().command, json::parse(args)), expected);
}

// Some rows also fix the order of the checks. The seek is refused for its origin although no
// handle 1 is open, and the open is refused for asking to write although x does not exist: both
// stop before the handle table is used.
INSTANTIATE_TEST_SUITE_P(
    Cases, FsPluginRefusal,
    testing::Values(
        BadCall{"hidden_write", "plugin:fs|write_file", R"({"path": "@/.hidden/x", "data": [1]})",
                "forbidden path: @/.hidden/x"},
        BadCall{"text_outside_connection_files", "plugin:fs|read_text_file", R"({"path": "@/notes.txt"})",
                "forbidden path: @/notes.txt"},
        BadCall{"missing_path", "plugin:fs|read_file", R"({})",
                "invalid args `path` for command `plugin:fs|read_file`: command plugin:fs|read_file missing required "
                "key path"},
        BadCall{"bad_bytes", "plugin:fs|write_file", R"({"path": "@/x", "data": [256]})",
                "invalid args `data` for command `plugin:fs|write_file`: invalid type: integer `256`, expected a byte "
                "(0..255)"},
        BadCall{"writable_handle", "plugin:fs|open", R"({"path": "@/x", "write": true})",
                "file handles are read-only: write whole files with write_file"},
        BadCall{"bad_origin", "plugin:fs|seek", R"({"rid": 1, "offset": 0, "whence": "middle"})",
                "unknown seek origin \"middle\": expected start, current or end"},
        BadCall{"unknown_watch", "plugin:fs|unwatch", R"({"id": 41})", "no watch with id 41"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brivel
