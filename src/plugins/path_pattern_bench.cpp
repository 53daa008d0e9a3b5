// The path pattern matcher on the inputs where trying every length for each star in turn took half
// a minute (ten stars against a 41-character path), and on a 4 KiB path through folder wildcards.
#include <benchmark/benchmark.h>

#include <string>

#include "plugins/path_pattern.hpp"

namespace brivel {
namespace {

void BM_TenStarsAgainstFortyOneCharacters(benchmark::State& state) {
  std::string pattern;
  for (int i = 0; i < 10; ++i) pattern += "*a";
  pattern += "b";
  const std::string path(41, 'a');
  for (auto _ : state) benchmark::DoNotOptimize(path_pattern_match(pattern, path));
}
BENCHMARK(BM_TenStarsAgainstFortyOneCharacters)->Unit(benchmark::kMicrosecond);

void BM_FourKibPathThroughFolderWildcards(benchmark::State& state) {
  std::string path = "/home/ana";
  while (path.size() < 4096) path += "/Designs";
  path += "/poster.fig";
  for (auto _ : state) benchmark::DoNotOptimize(path_pattern_match("/home/*/**/D*s/**/*.fig", path));
}
BENCHMARK(BM_FourKibPathThroughFolderWildcards)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brivel

BENCHMARK_MAIN();
