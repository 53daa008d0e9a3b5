// The path pattern matcher on any pattern and path (the input is the pattern, a NUL, then the
// path). It must answer as the recursive matcher does where that one is quick enough, and a folder
// expanded into a pattern must match its own path, whatever characters it holds.
#include <cstdint>
#include <string>
#include <string_view>

#include "plugins/path_pattern.hpp"
#include "plugins/path_pattern_reference.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brivel;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto split = input.find('\0');
  const auto pattern = input.substr(0, split);
  const auto path = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

  const bool matches = path_pattern_match(pattern, path);
  // At most six stars fit in twelve characters, which keeps the recursive matcher fast.
  if (pattern.size() <= 12 && path.size() <= 16 &&
      matches != testing_support::reference_path_pattern_match(pattern, path))
    __builtin_trap();

  const PathVariables variables{std::string(path), "", "", std::nullopt};
  if (!path_pattern_match(*expand_path_pattern("$HOME", variables), path)) __builtin_trap();
  return 0;
}
