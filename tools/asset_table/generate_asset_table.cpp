// Packs the built web application (dist/) into the blob the host embeds: every regular file as one
// Brotli-compressed record keyed by its path with a leading "/".
//
// Layout, all integers little-endian 32-bit: "BRVLASSET" magic (9 bytes), record count, then per
// record: path length, decompressed length, compressed length, path bytes, compressed bytes.
// Records are sorted by path so the same dist/ always gives the same blob.
#include <brotli/encode.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kQuality = 9;

// Holds the file's bytes uncompressed; main compresses them one record at a time while writing.
struct Record {
  std::string path;
  std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> compress(const std::vector<std::uint8_t>& raw) {
  // Brotli's bound for this input size, plus some headroom. size goes in as the buffer's capacity
  // and comes back as the length used, to which the buffer is then cut.
  std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(raw.size()) + 16);
  std::size_t size = out.size();
  if (!BrotliEncoderCompress(kQuality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, raw.size(), raw.data(), &size,
                             out.data()))
    throw std::runtime_error("brotli compression failed");
  out.resize(size);
  return out;
}

// Shifting the bytes out gives the same order on any host: 300 becomes 2c 01 00 00. A value over
// 32 bits throws, because truncating it would put a reader at the wrong offset for everything that
// follows.
void put_u32(std::ofstream& out, std::size_t value) {
  if (value > std::numeric_limits<std::uint32_t>::max()) throw std::runtime_error("asset larger than 4 GiB");
  const auto v = static_cast<std::uint32_t>(value);
  const char bytes[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                         static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
  out.write(bytes, 4);
}

std::vector<Record> collect(const fs::path& dist) {
  std::vector<Record> records;
  for (const auto& entry : fs::recursive_directory_iterator(dist)) {
    if (!entry.is_regular_file()) continue;
    // The path is taken relative to dist with forward slashes on every platform, so
    // dist/assets/app.js becomes /assets/app.js.
    records.push_back({"/" + fs::relative(entry.path(), dist).generic_string(), read_file(entry.path())});
  }
  // Directory iteration order is unspecified, so the order has to be fixed here.
  std::sort(records.begin(), records.end(), [](const Record& a, const Record& b) { return a.path < b.path; });
  return records;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: brivel-asset-table <dist dir> <output blob>\n";
    return 2;
  }
  const fs::path dist = argv[1];
  if (!fs::is_regular_file(dist / "index.html")) {
    std::cerr << dist.string() << "/index.html is missing: run `npx vite build` first\n";
    return 1;
  }
  try {
    const auto records = collect(dist);
    const fs::path output = argv[2];
    fs::create_directories(output.parent_path());
    // Writing goes to a neighbouring file that is renamed at the end. If something throws before
    // that, an existing output keeps its old content.
    const fs::path partial = output.string() + ".partial";
    {
      // The inner block closes the stream before the rename.
      std::ofstream out(partial, std::ios::binary | std::ios::trunc);
      out.write("BRVLASSET", 9);
      put_u32(out, records.size());
      for (const auto& record : records) {
        const auto packed = compress(record.bytes);
        // The magic and count take 13 bytes, so the first record starts at offset 13 and its path
        // at 25, after three lengths. For "/index.html", 11 bytes long, the compressed data starts
        // at 36.
        put_u32(out, record.path.size());
        put_u32(out, record.bytes.size());
        put_u32(out, packed.size());
        out.write(record.path.data(), static_cast<std::streamsize>(record.path.size()));
        out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
      }
      // Stream failure is sticky, so one check here catches a failed open or an earlier failed
      // write.
      if (!out) throw std::runtime_error("cannot write " + partial.string());
    }
    fs::rename(partial, output);
    std::cout << "asset table: " << records.size() << " records\n";
  } catch (const std::exception& error) {
    std::cerr << "brivel-asset-table: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
