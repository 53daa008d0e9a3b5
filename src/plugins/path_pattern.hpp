// Path patterns of the file-system scopes. A pattern is matched against an absolute path whose
// links are resolved, with fixed rules: ASCII letters compare without regard to case; "*" and "?"
// never match "/", only "**" spans folders; no wildcard matches a component beginning with ".", so a
// hidden folder is admitted only where the pattern spells it out. A trailing "/**" also admits the
// folder itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brivel {

// The directories the variables $HOME, $LOCALDATA, $APPLOCALDATA and $RUNTIME stand for, with
// their links resolved. A missing runtime directory leaves patterns that use it unmatched.
struct PathVariables {
  std::string home;
  std::string local_data;
  std::string app_local_data;
  std::optional<std::string> runtime;

  // From HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR as they are now (GLib's defaults where unset).
  static PathVariables from_environment();
};

// The pattern with its leading variable replaced by the directory, as literal text (wildcard
// characters in the directory are escaped). Nothing when the variable is unknown or unavailable.
std::optional<std::string> expand_path_pattern(std::string_view pattern, const PathVariables& variables);

// `pattern` as `expand_path_pattern` returns it; "\" makes the next character literal.
bool path_pattern_match(std::string_view pattern, std::string_view path);

}  // namespace brivel
