/*
 * Compresses the kiwi data, checks that both chunks fit a 32-bit length, and then writes the
 * container front to back. Those checks come before any output, so the narrowing casts below
 * cannot lose bits. A compression error is passed on with its own message.
 */
#include "fig_container/fig_kiwi_container.hpp"

#include <limits>

#include "fig_container/little_endian.hpp"
#include "fig_container/zstd_frame.hpp"

namespace brivel {

Result<std::vector<std::uint8_t>, std::string> fig_kiwi_container(std::span<const std::uint8_t> schema_deflated,
                                                                  std::span<const std::uint8_t> kiwi_data,
                                                                  std::uint32_t version) {
  constexpr auto limit = std::numeric_limits<std::uint32_t>::max();
  if (schema_deflated.size() > limit) return Err(std::string("the schema is too large for a fig-kiwi container"));
  auto frame = zstd_frame(kiwi_data);
  if (!frame) return Err(frame.error());
  if (frame.value().size() > limit) return Err(std::string("the kiwi data is too large for a fig-kiwi container"));

  std::vector<std::uint8_t> out;
  // The 20 bytes are 8 of magic, 4 of version and two 4-byte lengths.
  out.reserve(20 + schema_deflated.size() + frame.value().size());
  const char magic[] = "fig-kiwi";
  // Copies eight characters, leaving out the terminating zero of the array.
  out.insert(out.end(), magic, magic + 8);
  append_u32(out, version);
  append_u32(out, static_cast<std::uint32_t>(schema_deflated.size()));
  out.insert(out.end(), schema_deflated.begin(), schema_deflated.end());
  append_u32(out, static_cast<std::uint32_t>(frame.value().size()));
  out.insert(out.end(), frame.value().begin(), frame.value().end());
  return out;
}

}  // namespace brivel
