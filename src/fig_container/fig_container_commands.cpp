// Packing `.fig` files for the page. Until the writer exists the command answers an error once its
// arguments were read.
#include "fig_container/fig_container_commands.hpp"

#include "lib/command_args.hpp"
#include "lib/command_registry.hpp"

namespace brivel {

void register_fig_container_commands(CommandRegistry& registry) {
  registry.add("build_fig_file", CommandThread::Ui, [](const nlohmann::json& json, AppHandle&) -> CommandResult {
    CommandArgs args("build_fig_file", json);
    args.bytes("schemaDeflated");
    args.bytes("kiwiData");
    args.bytes("thumbnailPng");
    args.string("metaJson");
    args.optional_record_list("images");
    args.optional_u32("figKiwiVersion");
    return unavailable_after_args(args, not_available_yet("build_fig_file"));
  });
}

}  // namespace brivel
