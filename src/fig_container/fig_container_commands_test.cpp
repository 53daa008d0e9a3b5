/*
 * Tests the `build_fig_file` command through a registry, as a caller would reach it. Tests start
 * from one small valid set of arguments, change a key or two and dispatch the result. Successful
 * answers are mostly compared with each other, so the tests show that different spellings of the
 * same input give the same archive without fixing its exact bytes.
 */
#include "fig_container/fig_container_commands.hpp"

#include <gtest/gtest.h>

#include "core/command_registry.hpp"
#include "plugins/fake_app_handle.hpp"

namespace brivel {
namespace {

using nlohmann::json;

CommandResult call(const json& args) {
  CommandRegistry registry;
  register_fig_container_commands(registry);
  FakeAppHandle app;
  std::optional<CommandResult> answer;
  // The callback writes into a local variable that is read straight after dispatch, so the command
  // has to answer before dispatch returns.
  registry.dispatch("build_fig_file", args, app, [&](CommandResult result) { answer.emplace(std::move(result)); });
  return std::move(*answer);
}

// The smallest input these tests use: an empty thumbnail is accepted, and the images and
// figKiwiVersion keys are left out.
json base_args() {
  return {{"schemaDeflated", {1}}, {"kiwiData", {2, 3}}, {"thumbnailPng", json::array()}, {"metaJson", "{}"}};
}

TEST(BuildFigFileCommand, AnswersRawBytesAndTheSameForPairAndObjectEntries) {
  auto pair = base_args();
  pair["images"] = json::parse(R"([["images/ff", [7]]])");
  auto object = base_args();
  object["images"] = json::parse(R"([{"name": "images/ff", "data": [7]}])");
  const auto a = call(pair);
  const auto b = call(object);
  ASSERT_TRUE(a && b);
  // Checks that the answer holds Bytes before std::get, which throws when the variant holds
  // another type.
  ASSERT_TRUE(std::holds_alternative<Bytes>(a.value()));
  EXPECT_EQ(std::get<Bytes>(a.value()), std::get<Bytes>(b.value()));
}

TEST(BuildFigFileCommand, NullOrEmptyImagesGiveTheSameThreeEntryArchive) {
  const auto none = call(base_args());
  auto with_null = base_args();
  // An explicit null must be treated like the missing key, not as a malformed list.
  with_null["images"] = nullptr;
  auto with_empty = base_args();
  with_empty["images"] = json::array();
  ASSERT_TRUE(none);
  EXPECT_EQ(std::get<Bytes>(none.value()), std::get<Bytes>(call(with_null).value()));
  EXPECT_EQ(std::get<Bytes>(none.value()), std::get<Bytes>(call(with_empty).value()));
}

TEST(BuildFigFileCommand, BytesAsBase64TextBuildTheSameArchiveAsByteArrays) {
  auto arrays = base_args();
  arrays["images"] = json::parse(R"([{"name": "images/ff", "data": [7, 8, 9]}])");
  auto texts = base_args();
  // The thumbnail stays an empty array, so this request mixes text and array forms.
  texts["schemaDeflated"] = "AQ==";
  texts["kiwiData"] = "AgM=";
  texts["images"] = json::parse(R"([{"name": "images/ff", "data": "BwgJ"}])");
  const auto a = call(arrays);
  const auto b = call(texts);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(std::get<Bytes>(a.value()), std::get<Bytes>(b.value()));
}

TEST(BuildFigFileCommand, TextThatIsNotBase64IsAnArgumentError) {
  // The first text is three characters long and lacks its padding; the second has "!", which is
  // outside the base64 alphabet. The bad image data must be reported under the outer key "images".
  for (const auto& [key, value] : {std::pair{"kiwiData", json("AgM")}, std::pair{"images", json::parse(R"([{"name": "images/ff", "data": "B!gJ"}])")}}) {
    auto args = base_args();
    args[key] = value;
    const auto result = call(args);
    ASSERT_FALSE(result) << key;
    EXPECT_TRUE(result.error().get<std::string>().starts_with(std::string("invalid args `") + key + "` for command `build_fig_file`")) << key;
  }
}

TEST(BuildFigFileCommand, ABadImageEntryIsAnArgumentError) {
  auto args = base_args();
  // The name starts with the usual "images/" but goes on with "..", and the whole request is
  // refused because of it.
  args["images"] = json::parse(R"([["images/../x", [1]]])");
  const auto result = call(args);
  ASSERT_FALSE(result);
  EXPECT_TRUE(result.error().get<std::string>().starts_with("invalid args `images` for command `build_fig_file`"));
}

}  // namespace
}  // namespace brivel
