/*
 * Checks the cleaning of suggested names as plain string cases, and the numbering of taken names
 * against real files in a temporary folder.
 */
#include "shell/download_names.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace brivel {
namespace {

namespace fs = std::filesystem;

TEST(DownloadNames, KeepsOnlyAPlainFileName) {
  const std::pair<const char*, const char*> cases[] = {
      {"Logo@2x.png", "Logo@2x.png"}, {"../../etc/passwd", "passwd"}, {"a\\b.fig", "b.fig"},
      {"..hidden.fig", "hidden.fig"}, {"bad\x01name.fig", "badname.fig"}, {"..", "download"},
      {"", "download"},              {"name. ", "name"},
  };
  for (const auto& [suggested, expected] : cases) EXPECT_EQ(download_file_name(suggested), expected) << suggested;
}

TEST(DownloadNames, NumbersATakenNameBeforeItsExtension) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("brivel-downloads-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  EXPECT_EQ(free_download_path(folder, "Poster.fig"), folder / "Poster.fig");
  std::ofstream(folder / "Poster.fig") << "x";
  // With the plain name and number 2 both taken, the search has to go on to 3.
  std::ofstream(folder / "Poster (2).fig") << "x";
  // A name without an extension gets its number at the very end.
  std::ofstream(folder / "README") << "x";
  EXPECT_EQ(free_download_path(folder, "Poster.fig"), folder / "Poster (3).fig");
  EXPECT_EQ(free_download_path(folder, "README"), folder / "README (2)");
  fs::remove_all(folder);
}

}  // namespace
}  // namespace brivel
