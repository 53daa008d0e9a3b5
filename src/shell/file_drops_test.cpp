/*
 * Checks the conversion of a URI list to local paths, including lists that hold nothing.
 */
#include "shell/file_drops.hpp"

#include <gtest/gtest.h>

namespace brivel {
namespace {

TEST(FileDrops, KeepsTheLocalPathsOfAUriListInOrder) {
  // The web address and the malformed entry are skipped without ending the walk, and `%20` is
  // decoded to a space.
  const char* uris[] = {"file:///tmp/a%20b.png", "https://example.com/c.png", "file:///home/u/d.svg", "not a uri", nullptr};
  EXPECT_EQ(local_paths_of_uri_list(uris), (std::vector<std::string>{"/tmp/a b.png", "/home/u/d.svg"}));
}

TEST(FileDrops, AnEmptyOrMissingListHasNoPaths) {
  const char* none[] = {nullptr};
  EXPECT_TRUE(local_paths_of_uri_list(none).empty());
  EXPECT_TRUE(local_paths_of_uri_list(nullptr).empty());
}

}  // namespace
}  // namespace brivel
