// The file-system plugin: whole-file reads and atomic writes, existence, folders, removal, file
// metadata, read-only handles for partial reads, and watching for outside changes. Every path is
// checked against the command's scopes and the run-time allowance before it is touched.
#pragma once

namespace brivel {

class CommandRegistry;

inline constexpr const char* kFsWatchEvent = "fs-watch";

void register_fs_plugin(CommandRegistry& registry);

}  // namespace brivel
