// The page encodes documents as kiwi data; this command packs them into `.fig` archive bytes.
#include "fig_container/fig_container_commands.hpp"

#include "core/command_args.hpp"
#include "core/command_registry.hpp"
#include "fig_container/fig_file.hpp"
#include "fig_container/image_entries.hpp"

namespace brivel {

// Adds a handler that collects the arguments, builds the archive and answers with its raw bytes.
// Failures while reading arguments and while building both leave as JSON errors.
void register_fig_container_commands(CommandRegistry& registry) {
  registry.add("build_fig_file", CommandThread::Ui, [](const nlohmann::json& json, AppHandle&) -> CommandResult {
    CommandArgs args("build_fig_file", json);
    FigFileParts parts;
    parts.schema_deflated = args.bytes("schemaDeflated");
    parts.kiwi_data = args.bytes("kiwiData");
    parts.thumbnail_png = args.bytes("thumbnailPng");
    parts.meta_json = args.string("metaJson");
    // Images are optional: without the key, parts.images stays empty. A refused entry is recorded
    // as an error of the "images" argument and does not return at once.
    if (const auto images = json.find("images"); json.is_object() && images != json.end()) {
      auto read = read_image_entries(*images);
      if (read) parts.images = std::move(read.value());
      else args.reject("images", read.error());
    }
    parts.fig_kiwi_version = args.optional_u32("figKiwiVersion");
    // This check must stay ahead of the build, so that no archive is made from refused arguments.
    if (args.error()) return Err(nlohmann::json(*args.error()));
    auto archive = build_fig_file(parts);
    if (!archive) return Err(nlohmann::json(archive.error()));
    return Answer(std::move(archive.value()));
  });
}

}  // namespace brivel
