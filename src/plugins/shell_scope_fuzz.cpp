// The shell scope on any program request. The first byte picks the program and the second how the
// rest, where byte 4 stands for "/packages/brivel/src/index.ts", becomes the arguments: repeated up
// to 64 KiB first when bit 7 is set, so they grow long; then as the engine's form "run", <rest>,
// "acp" when bit 0 is set, or split at byte 1. A request is admitted only as the policy lists it, a
// refusal names the program, and the engine entry check answers as its regular expression did on
// short arguments without line breaks (where that one let "." and ".." through unseen).
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/argument_validators.hpp"
#include "config/argument_validators_reference.hpp"
#include "plugins/shell_scope.hpp"

namespace {

using namespace brivel;

constexpr const char* kPrograms[] = {"bun", "brivel", "gemini", "brivel-design-harness", "brivel-design-mcp-http",
                                     "cmd", "node", ""};

const PolicyScope& spawn_scope() {
  static const PermissionPolicy policy = make_permission_policy();
  static const PolicyScope scope = PolicyChecker(policy).check("plugin:shell|spawn", "main").value();
  return scope;
}

std::string expanded(std::string_view rest) {
  std::string out;
  for (const char c : rest) {
    if (c == '\x04') out += "/packages/brivel/src/index.ts";
    else out += c;
  }
  return out;
}

std::vector<std::string> split_arguments(std::string_view text) {
  std::vector<std::string> args;
  if (text.empty()) return args;
  for (std::size_t start = 0;;) {
    const auto end = text.find('\x01', start);
    args.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return args;
    start = end + 1;
  }
}

bool admitted_as_listed(const std::string& program, const std::vector<std::string>& args) {
  for (const auto& arg : args)
    if (arg.find('\0') != std::string::npos) return false;
  if (program == "bun")
    return args.size() == 3 && args[0] == "run" && is_agent_engine_entry(args[1]) && args[2] == "acp";
  if (program == "brivel-design-harness") return args.empty();
  return program == "brivel" || program == "gemini" || program == "brivel-design-mcp-http";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string program = kPrograms[data[0] % std::size(kPrograms)];
  const auto once = expanded({reinterpret_cast<const char*>(data) + 2, size - 2});
  std::string text = once;
  if (data[1] & 0x80)
    while (!once.empty() && text.size() + once.size() <= 65536) text += once;
  const auto args = data[1] & 1 ? std::vector<std::string>{"run", text, "acp"} : split_arguments(text);

  const auto answer = program_in_scope(spawn_scope(), program, args);
  if (answer.ok() != admitted_as_listed(program, args)) __builtin_trap();
  if (answer ? answer.value() != program
             : answer.error() != "program not allowed on the configured shell scope: " + program)
    __builtin_trap();

  for (std::size_t i = 0; i < std::min<std::size_t>(args.size(), 4); ++i)
    if (args[i].size() <= 256 && args[i].find_first_of("\n\r") == std::string::npos &&
        is_agent_engine_entry(args[i]) != testing_support::reference_is_agent_engine_entry(args[i]))
      __builtin_trap();
  return 0;
}
