/*
 * Gives JSON text to the reader and checks both what it accepts and what it refuses. Accepted
 * shapes are compared with each other, and refusals run as a table of inputs with the message each
 * should produce.
 */
#include "fig_container/image_entries.hpp"

#include <gtest/gtest.h>

namespace brivel {
namespace {

using nlohmann::json;

TEST(ImageEntries, PairsAndObjectsGiveTheSameEntry) {
  // The object lists its data before its name and carries an unknown key, so key order and extra
  // keys are covered too.
  const auto read = read_image_entries(json::parse(R"([["images/0a", [1, 2]], {"data": [1, 2], "name": "images/0b", "x": 1}])"));
  ASSERT_TRUE(read) << read.error();
  ASSERT_EQ(read.value().size(), 2u);
  EXPECT_EQ(read.value()[0].data, read.value()[1].data);
  EXPECT_EQ(read.value()[1].name, "images/0b");
  // A default-constructed json is null, which must read as an empty list.
  EXPECT_TRUE(read_image_entries(json()).value().empty());
}

// Each parameter pairs an input with a fragment of the expected message, which shows that the
// intended rule refused it.
class BadImageEntries : public testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(BadImageEntries, AreRefusedWithAMessage) {
  const auto read = read_image_entries(json::parse(GetParam().first));
  ASSERT_FALSE(read);
  EXPECT_NE(read.error().find(GetParam().second), std::string::npos) << read.error();
}

// The path with dots fails on its first dot, and "images/" fails for its empty key; both give the
// same message.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadImageEntries,
    testing::Values(std::pair{R"([["images/0a"]])", "exactly two"},
                    std::pair{R"([["images/0a", [1], 3]])", "exactly two"},
                    std::pair{R"([{"data": [1]}])", "no `name`"},
                    std::pair{R"([{"name": "images/0a"}])", "no `data`"},
                    std::pair{R"([["images/0a", [256]]])", "not a byte"},
                    std::pair{R"([["images/../../etc/passwd", [1]]])", "not images/"},
                    std::pair{R"([["canvas.fig", [1]]])", "not images/"},
                    std::pair{R"([["images/", [1]]])", "not images/"},
                    std::pair{R"([["images/0a", [1]], ["images/0a", [2]]])", "repeated"},
                    std::pair{R"([7])", "map or a [name, data] pair"},
                    std::pair{R"({"name": "images/0a"})", "sequence of image entries"}));

}  // namespace
}  // namespace brivel
