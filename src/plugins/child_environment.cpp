#include "plugins/child_environment.hpp"

namespace brivel {

namespace {

// Whole families: the dynamic loader (LD_PRELOAD, LD_AUDIT, LD_LIBRARY_PATH ...); functions bash
// imports and runs in place of commands; git, which the agents run and whose variables and
// configuration entries name commands (GIT_SSH_COMMAND, GIT_CONFIG_* with core.fsmonitor ...);
// Python, where even PYTHONWARNINGS imports a module.
constexpr std::string_view kRefusedPrefixes[] = {"LD_", "BASH_FUNC_", "GIT_", "PYTHON"};

constexpr std::string_view kRefusedNames[] = {
    // glibc loads character set converters from here
    "GCONV_PATH",
    // shell start-up files, and tracing that expands commands in PS4
    "BASH_ENV", "ENV", "ZDOTDIR", "SHELLOPTS", "PS4",
    // Node.js and Bun: preloaded modules and options (--require, --import)
    "NODE_OPTIONS", "NODE_PATH", "NODE_REPL_EXTERNAL_MODULE", "BUN_OPTIONS",
    // OpenSSL configuration, which Node.js reads and which can load engines and providers
    "OPENSSL_CONF", "OPENSSL_ENGINES", "OPENSSL_MODULES",
    // Perl, Ruby and Java options and module paths
    "PERL5OPT", "PERL5LIB", "PERLLIB", "PERL5DB", "RUBYOPT", "RUBYLIB", "JAVA_TOOL_OPTIONS", "_JAVA_OPTIONS",
    "JDK_JAVA_OPTIONS",
    // commands that programs (git among them) run for an editor, a pager or a password
    "EDITOR", "VISUAL", "PAGER", "SSH_ASKPASS",
};

}  // namespace

bool environment_name_allowed(std::string_view name) {
  if (name.empty() || name.find('=') != std::string_view::npos || name.find('\0') != std::string_view::npos)
    return false;
  for (const auto prefix : kRefusedPrefixes)
    if (name.starts_with(prefix)) return false;
  for (const auto refused : kRefusedNames)
    if (name == refused) return false;
  return true;
}

}  // namespace brivel
