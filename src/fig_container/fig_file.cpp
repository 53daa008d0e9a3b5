/*
 * Builds the fig-kiwi container first, then passes it with the thumbnail, metadata and images to
 * the ZIP writer; an error from either step is returned unchanged.
 */
#include "fig_container/fig_file.hpp"

#include <span>

#include "fig_container/fig_kiwi_container.hpp"
#include "fig_container/stored_zip.hpp"

namespace brivel {

Result<std::vector<std::uint8_t>, std::string> build_fig_file(const FigFileParts& parts) {
  auto container =
      fig_kiwi_container(parts.schema_deflated, parts.kiwi_data, parts.fig_kiwi_version.value_or(kDefaultFigKiwiVersion));
  if (!container) return Err(container.error());
  const auto* meta = reinterpret_cast<const std::uint8_t*>(parts.meta_json.data());
  // The entries hold spans into `container` and `parts`, not copies, so both must outlive the
  // stored_zip call.
  std::vector<ZipEntry> entries{
      {"canvas.fig", container.value()},
      {"thumbnail.png", parts.thumbnail_png},
      {"meta.json", std::span(meta, parts.meta_json.size())},
  };
  for (const auto& image : parts.images) entries.push_back({image.name, image.data});
  return stored_zip(entries);
}

}  // namespace brivel
