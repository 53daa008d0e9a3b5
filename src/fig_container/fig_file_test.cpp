/*
 * Builds archives from one small fixed document and checks the bytes that come out. A walk over
 * the local headers recovers the entries, and the tests then look inside canvas.fig, decompress
 * its frame or step through the central directory. Each test makes its own parts and archive, so
 * none depends on another having run.
 */
#include "fig_container/fig_file.hpp"

#include <gtest/gtest.h>
#include <zstd.h>

#include <string>

namespace brivel {
namespace {

std::uint32_t u32_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t u16_at(const std::vector<std::uint8_t>& b, std::size_t at) { return b[at] | b[at + 1] << 8; }

struct LocalEntry {
  std::string name;
  std::uint16_t method, time, date;
  std::vector<std::uint8_t> data;
};

// Walks the local headers from the start of the archive.
std::vector<LocalEntry> local_entries(const std::vector<std::uint8_t>& zip) {
  std::vector<LocalEntry> out;
  std::size_t at = 0;
  // The walk stops at the first signature that is not a local header, which in these archives is
  // the start of the central directory.
  while (at + 30 <= zip.size() && u32_at(zip, at) == 0x04034b50) {
    const auto size = u32_at(zip, at + 18);
    const auto name_length = u16_at(zip, at + 26);
    // For the first entry, with a 10-byte name and no extra field, this gives 0 + 30 + 10 = 40.
    const auto data_at = at + 30 + name_length + u16_at(zip, at + 28);
    out.push_back({std::string(zip.begin() + at + 30, zip.begin() + at + 30 + name_length), u16_at(zip, at + 8),
                   u16_at(zip, at + 10), u16_at(zip, at + 12),
                   std::vector<std::uint8_t>(zip.begin() + data_at, zip.begin() + data_at + size)});
    at = data_at + size;
  }
  return out;
}

FigFileParts sample_parts() {
  FigFileParts parts;
  parts.schema_deflated = {1, 2, 3};
  // A pattern that repeats every seven bytes compresses well, so the frame differs clearly from
  // its input.
  for (int i = 0; i < 5000; ++i) parts.kiwi_data.push_back(static_cast<std::uint8_t>(i % 7));
  parts.thumbnail_png = {0x89, 'P', 'N', 'G'};
  parts.meta_json = R"({"version":1})";
  parts.images = {{"images/ab12", {9, 9}}};
  return parts;
}

TEST(FigFile, EntriesComeInOrderStoredAndDated1980) {
  const auto zip = build_fig_file(sample_parts());
  ASSERT_TRUE(zip) << zip.error();
  const auto entries = local_entries(zip.value());
  ASSERT_EQ(entries.size(), 4u);
  const char* names[] = {"canvas.fig", "thumbnail.png", "meta.json", "images/ab12"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(entries[i].name, names[i]);
    EXPECT_EQ(entries[i].method, 0);
    EXPECT_EQ(entries[i].time, 0);
    // A DOS date packs the years since 1980, the month and the day: 0 << 9 | 1 << 5 | 1 is 0x0021.
    EXPECT_EQ(entries[i].date, 0x0021);
  }
  EXPECT_EQ(entries[1].data, sample_parts().thumbnail_png);
  EXPECT_EQ(std::string(entries[2].data.begin(), entries[2].data.end()), sample_parts().meta_json);
  EXPECT_EQ(entries[3].data, (std::vector<std::uint8_t>{9, 9}));
}

TEST(FigFile, ContainerHoldsTheSchemaAndAFrameThatStatesItsSize) {
  auto parts = sample_parts();
  // The second pass empties the kiwi data; the frame must then state a size of 0 rather than leave
  // it unknown.
  for (const bool empty : {false, true}) {
    if (empty) parts.kiwi_data.clear();
    const auto zip = build_fig_file(parts);
    ASSERT_TRUE(zip) << zip.error();
    const auto canvas = local_entries(zip.value()).at(0).data;
    EXPECT_EQ(std::string(canvas.begin(), canvas.begin() + 8), "fig-kiwi");
    EXPECT_EQ(u32_at(canvas, 8), 101u);
    EXPECT_EQ(u32_at(canvas, 12), 3u);
    // The three schema bytes sit at 16 to 18, so the frame's length is at 19 and the frame itself
    // at 23.
    const auto frame_size = u32_at(canvas, 19);
    ASSERT_EQ(canvas.size(), 20 + 3 + frame_size);
    const auto* frame = canvas.data() + 23;
    ASSERT_EQ(ZSTD_getFrameContentSize(frame, frame_size), parts.kiwi_data.size());
    // One extra byte keeps the buffer non-empty in the pass without kiwi data.
    std::vector<std::uint8_t> back(parts.kiwi_data.size() + 1);
    const auto n = ZSTD_decompress(back.data(), back.size(), frame, frame_size);
    ASSERT_FALSE(ZSTD_isError(n));
    back.resize(n);
    EXPECT_EQ(back, parts.kiwi_data);
  }
}

TEST(FigFile, GivenVersionIsWrittenAndTwoWritesAreIdentical) {
  auto parts = sample_parts();
  parts.fig_kiwi_version = 48;
  const auto first = build_fig_file(parts);
  const auto second = build_fig_file(parts);
  ASSERT_TRUE(first && second);
  // Equal bytes from two calls show that no clock reading or random value gets into the archive.
  EXPECT_EQ(first.value(), second.value());
  EXPECT_EQ(u32_at(local_entries(first.value()).at(0).data, 8), 48u);
}

TEST(FigFile, CentralDirectoryMarksRegularFiles0644AndEndRecordCountsEntries) {
  const auto zip = build_fig_file(sample_parts()).value();
  // The end record is the last 22 bytes. Within it the total entry count is at offset 10 and the
  // directory's position at offset 16.
  const auto end = zip.size() - 22;
  ASSERT_EQ(u32_at(zip, end), 0x06054b50u);
  EXPECT_EQ(u16_at(zip, end + 10), 4);
  auto at = u32_at(zip, end + 16);
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(u32_at(zip, at), 0x02014b50u);
    // The Unix mode is in the upper 16 bits of the external attributes.
    EXPECT_EQ(u32_at(zip, at + 38) >> 16, 0100644u);
    // A record is 46 fixed bytes plus the name. Extra fields and comments are not added because
    // the writer emits none; if it did, this step would land in the wrong place.
    at += 46 + u16_at(zip, at + 28);
  }
  EXPECT_EQ(at, end);
}

}  // namespace
}  // namespace brivel
