// Programs the page started, each with pipes for standard input, output and error. Output is
// delivered on the user-interface thread as it arrives — as lines of text, or as raw chunks — and
// the end of the process after all of its output. Each child leads its own process group, and a
// kill ends the group, so programs a wrapper script started go too. Children still running when the
// table goes are killed, so no helper outlives the program.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/result.hpp"

namespace brivel {

struct SpawnRequest {
  std::string program;  // an absolute path
  std::vector<std::string> args;
  std::optional<std::string> cwd;
  std::map<std::string, std::string> env;  // added to the inherited environment, as child_environment.hpp allows
  bool raw = false;                        // output as byte chunks instead of lines
};

// {"event": "stdout" | "stderr", "data": line or byte list}, then {"event": "terminated", "data":
// {"code", "signal"}} once; {"event": "error", "data": message} when reading fails.
using ProcessNotify = std::function<void(const nlohmann::json& event)>;

class ChildProcesses {
 public:
  ChildProcesses();
  ChildProcesses(const ChildProcesses&) = delete;
  ChildProcesses& operator=(const ChildProcesses&) = delete;
  ~ChildProcesses();

  // On the user-interface thread. Answers the child's id in this table (not a system process id:
  // only children of this table can be reached).
  Result<std::uint32_t, std::string> spawn(const SpawnRequest& request, ProcessNotify notify);
  // On the user-interface thread.
  Result<std::monostate, std::string> kill(std::uint32_t id);
  // From any thread; writes every byte or fails.
  Result<std::monostate, std::string> write_stdin(std::uint32_t id, std::span<const std::uint8_t> bytes);

  struct Child;
  struct Table;

 private:
  std::shared_ptr<Table> table_;
};

}  // namespace brivel
