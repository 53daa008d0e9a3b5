// Writing the generated 100,000-node document natively: build_fig_file against zstd-compressing the
// same kiwi data alone, measured in the same run, and the peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "fig_container/fig_file.hpp"
#include "fig_container/zstd_frame.hpp"

namespace brivel {
namespace {

// Indexing is unchecked, so `at + 3` must lie inside `b`. The top byte is made unsigned before its
// shift because a value of 0x80 or more moved up 24 bits does not fit a signed int.
std::uint32_t u32_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Inflates a whole deflate stream of unknown output size into a growing buffer. Truncated input
// ends in an exception rather than an endless loop, because inflate reports an error once it can
// make no progress.
std::vector<std::uint8_t> inflate_raw(const std::uint8_t* data, std::size_t size) {
  z_stream stream{};
  // Negative window bits select raw deflate, with no zlib header or checksum around the data.
  if (inflateInit2(&stream, -15) != Z_OK) throw std::runtime_error("inflateInit2 failed");
  std::vector<std::uint8_t> out(size * 8);
  stream.next_in = const_cast<std::uint8_t*>(data);
  stream.avail_in = static_cast<uInt>(size);
  int code = Z_OK;
  while (code != Z_STREAM_END) {
    // Starting at eight times the input, the buffer doubles whenever it is full: 100 input bytes
    // give 800, then 1600. The output pointer is set again after this because resizing may move
    // the buffer.
    if (stream.total_out == out.size()) out.resize(out.size() * 2);
    stream.next_out = out.data() + stream.total_out;
    stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
    code = inflate(&stream, Z_NO_FLUSH);
    if (code != Z_OK && code != Z_STREAM_END) throw std::runtime_error("inflate failed");
  }
  out.resize(stream.total_out);
  inflateEnd(&stream);
  return out;
}

// The generated document (a stored ZIP whose canvas.fig comes first) split into the writer's parts.
FigFileParts large_document_parts() {
  const auto path = std::filesystem::temp_directory_path() / "brivel-fig-bench-100000.fig";
  // A document left by an earlier run is reused as it is, so a change in the generator shows only
  // after the file is deleted.
  if (!std::filesystem::exists(path)) {
    const auto command = "node tools/fig-run.mjs generate '" + path.string() + "' 100000";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("could not generate " + path.string());
  }
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> zip{std::istreambuf_iterator<char>(in), {}};
  const auto name_length = zip.at(26) | zip.at(27) << 8;
  // The fixed part of a local header is 30 bytes, followed by the name and the extra field. For
  // the 10-byte name canvas.fig with no extra field the data starts at 40.
  const auto canvas_at = 30 + name_length + (zip.at(28) | zip.at(29) << 8);
  const std::vector<std::uint8_t> canvas(zip.begin() + canvas_at, zip.begin() + canvas_at + u32_at(zip, 18));
  // The container starts with 8 bytes of magic and 4 of version, so the schema length is at 12 and
  // the schema at 16. The second length follows the schema, and its data starts 4 bytes later.
  const auto schema_size = u32_at(canvas, 12);
  FigFileParts parts;
  parts.schema_deflated.assign(canvas.begin() + 16, canvas.begin() + 16 + schema_size);
  const auto data_size = u32_at(canvas, 16 + schema_size);
  // This document holds its kiwi data as raw deflate; it is inflated here because the writer takes
  // it uncompressed.
  parts.kiwi_data = inflate_raw(canvas.data() + 20 + schema_size, data_size);
  parts.thumbnail_png = {0x89, 'P', 'N', 'G'};
  parts.meta_json = R"({"version":1,"app":"Brivel Design","createdAt":"2026-01-01T00:00:00.000Z"})";
  return parts;
}

// The document is loaded on the first call and kept for the rest of the process, so later calls
// cost next to nothing.
const FigFileParts& parts() {
  static const FigFileParts value = large_document_parts();
  return value;
}

// Takes one wall-clock reading around all the runs and divides, so `runs` must be above zero.
double mean_ms(const auto& fn, int runs) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) fn();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / runs;
}

void BM_BuildFigFile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(build_fig_file(parts()));
}
BENCHMARK(BM_BuildFigFile)->Unit(benchmark::kMillisecond);

void BM_ZstdKiwiDataAlone(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zstd_frame(parts().kiwi_data));
}
BENCHMARK(BM_ZstdKiwiDataAlone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brivel

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  brivel::parts();  // generated and read before anything is timed
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  using namespace brivel;
  // Both means are taken back to back over five runs each, so the printed ratio compares figures
  // from the same process.
  const double build = mean_ms([] { benchmark::DoNotOptimize(build_fig_file(parts())); }, 5);
  const double alone = mean_ms([] { benchmark::DoNotOptimize(zstd_frame(parts().kiwi_data)); }, 5);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("[fig bench] build_fig_file of %.1f MiB kiwi data: %.2fx zstd level 3 of the kiwi data alone (%.1f ms against %.1f ms)\n",
              parts().kiwi_data.size() / 1048576.0, build / alone, build, alone);
  // Linux reports ru_maxrss in KiB, hence the division. The peak covers the whole process,
  // including loading the document, but not the generator, which runs as a child.
  std::printf("[fig bench] peak resident memory: %ld MiB\n", usage.ru_maxrss / 1024);
  return 0;
}
