/*
 * Compares the table linked into the program with the build directory it should mirror, and feeds
 * `parse` two damaged blobs. The first test needs the same build output on disk that the table was
 * made from; a rebuild of only one of them makes it fail.
 */
#include "shell/asset_table.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace brivel {
namespace {

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AssetTable, EmbedsEveryBuiltFileUnderItsSlashPath) {
  const auto& table = AssetTable::embedded();
  const std::filesystem::path dist = BRIVEL_DIST_DIR;
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dist)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const auto key = "/" + std::filesystem::relative(entry.path(), dist).generic_string();
    const auto bytes = table.read(key);
    ASSERT_TRUE(bytes) << bytes.error();
    EXPECT_EQ(bytes.value(), file_bytes(entry.path())) << key;
  }
  // Every file on disk was found above, so equal counts also show that the table holds nothing
  // extra.
  EXPECT_EQ(table.size(), files);
  EXPECT_FALSE(table.contains("index.html"));
  EXPECT_EQ(table.read("/nope.js").error(), "asset not found: /nope.js");
}

TEST(AssetTable, RejectsDamagedBlobs) {
  // Announces one record but has only two bytes where its 4-byte path size should be.
  const std::uint8_t truncated[] = {'B', 'R', 'V', 'L', 'A', 'S', 'S', 'E', 'T', 1, 0, 0, 0, 5, 0};
  // The zero count makes the rest well formed, so only the first letter can cause the refusal.
  const std::uint8_t wrong_magic[] = {'X', 'R', 'V', 'L', 'A', 'S', 'S', 'E', 'T', 0, 0, 0, 0};
  EXPECT_EQ(AssetTable::parse(truncated).error(), "asset table: truncated record");
  EXPECT_EQ(AssetTable::parse(wrong_magic).error(), "asset table: bad header");
}

}  // namespace
}  // namespace brivel
