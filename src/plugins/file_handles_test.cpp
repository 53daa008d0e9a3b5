/*
 * Exercises the handle table on real files in a temporary folder: first a walk of seeks and reads
 * as one reader would do it, then requests that must come back as errors.
 */
#include "plugins/file_handles.hpp"

#include <gtest/gtest.h>

#include "plugins/plugin_test_support.hpp"

namespace brivel {
namespace {

using testing_support::TemporaryFolder;
using testing_support::write_text;

TEST(FileHandles, ReadRangesOfAFileTheWayThumbnailsDo) {
  TemporaryFolder folder;
  write_text(folder.path() / "doc.fig", "HEADER....payload-THUMB");
  FileHandles handles;
  const auto id = handles.open(folder.path() / "doc.fig");
  ASSERT_TRUE(id);
  EXPECT_EQ(handles.stat(id.value()).value()["size"], 23);
  // The file has 23 bytes, so five before the end is offset 18, where "THUMB" starts.
  EXPECT_EQ(handles.seek(id.value(), -5, SeekOrigin::End).value(), 18u);
  EXPECT_EQ(handles.read(id.value(), 100).value(), (std::vector<std::uint8_t>{'T', 'H', 'U', 'M', 'B'}));
  EXPECT_TRUE(handles.read(id.value(), 100).value().empty());  // at the end
  EXPECT_EQ(handles.seek(id.value(), 2, SeekOrigin::Start).value(), 2u);
  // Two from the start, then two more, is offset 4: the "ER" of "HEADER".
  EXPECT_EQ(handles.seek(id.value(), 2, SeekOrigin::Current).value(), 4u);
  EXPECT_EQ(handles.read(id.value(), 2).value(), (std::vector<std::uint8_t>{'E', 'R'}));
  EXPECT_TRUE(handles.close(id.value()));
  // The id is gone from the table after close, so the read fails by name instead of reaching a
  // descriptor.
  EXPECT_EQ(handles.read(id.value(), 1).error(), "no open file with id " + std::to_string(id.value()));
}

TEST(FileHandles, ReportErrorsForBadRequests) {
  TemporaryFolder folder;
  write_text(folder.path() / "a", "abc");
  FileHandles handles;
  EXPECT_FALSE(handles.open(folder.path() / "missing"));
  const auto id = handles.open(folder.path() / "a").value();
  EXPECT_FALSE(handles.seek(id, -10, SeekOrigin::Start));
  // Just one file was opened, so the next id was never handed out; 0 is not either, as numbering
  // starts at 1.
  EXPECT_FALSE(handles.close(id + 1));
  EXPECT_FALSE(handles.stat(0));
}

}  // namespace
}  // namespace brivel
