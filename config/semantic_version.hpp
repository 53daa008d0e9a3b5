// A semantic version "major.minor.patch" with optional pre-release and build parts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brivel {

struct SemanticVersion {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::string pre_release;
  std::string build;
};

std::optional<SemanticVersion> parse_semantic_version(std::string_view text);

}  // namespace brivel
