/*
 * Pins the JSON shape of a pending file: one object with a `path` key.
 */
#include "core/pending_open.hpp"

#include <gtest/gtest.h>

namespace brivel {
namespace {

TEST(PendingOpenFile, SerialisesAsAnObjectWithOnePath) {
  EXPECT_EQ(nlohmann::json(PendingOpenFile{"/d/a.fig"}).dump(), R"({"path":"/d/a.fig"})");
}

}  // namespace
}  // namespace brivel
