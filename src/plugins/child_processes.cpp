/*
 * Starts programs through GSubprocess and turns their output and exit into JSON events. After
 * spawn, three asynchronous operations run for a child: a read loop on each output stream and a
 * wait for the exit. Each of them holds a shared pointer to the Child and reports its end to
 * part_done, and the last one sends "terminated" and drops the child from the table. The callbacks
 * run from the main loop, whereas write_stdin may come from another thread, so the table is locked
 * for each access.
 */
#include "plugins/child_processes.hpp"

#include <gio/gio.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include <filesystem>
#include <mutex>

#include "core/text_encoding.hpp"
#include "plugins/child_environment.hpp"

namespace brivel {

using nlohmann::json;

namespace {
constexpr gsize kChunk = 64 * 1024;
}  // namespace

// The mutex guards both the map and next_id. It is not held while notify runs, so a callback may
// call back into this class.
struct ChildProcesses::Table {
  std::mutex mutex;
  std::map<std::uint32_t, std::shared_ptr<Child>> children;
  std::uint32_t next_id = 1;
};

// Kept alive by its table entry, its two readings and its exit holder; the process object is
// released when the last of them goes.
struct ChildProcesses::Child {
  std::uint32_t id = 0;
  pid_t group = 0;  // the child leads its own process group
  GSubprocess* process = nullptr;
  bool raw = false;
  ProcessNotify notify;
  // Weak, because the table owns its children and a strong pointer back would form a cycle. It
  // also lets a late callback see that the table has gone.
  std::weak_ptr<Table> table;
  std::string lines[2];  // unfinished output lines of stdout and stderr
  int open_parts = 3;    // stdout, stderr and the exit
  json status;
  // Separate from the table's mutex, so a write stuck on a full pipe blocks only other writers to
  // this child.
  std::mutex stdin_mutex;

  ~Child() { g_object_unref(process); }
};

namespace {

using Child = ChildProcesses::Child;

const char* stream_name(int stream) {
  return stream == 0 ? "stdout" : "stderr";
}

// Chunks may break anywhere, so an unfinished line waits in the child for the next one. With "on"
// pending, the text "e\r\ntw" sends "one" and leaves "tw"; at the end of the stream the rest is
// sent as a last line.
void emit_lines(Child& child, int stream, std::string_view text, bool at_end) {
  std::string& pending = child.lines[stream];
  pending.append(text);
  std::size_t start = 0;
  for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n', start)) {
    auto line = std::string_view(pending).substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    child.notify({{"event", stream_name(stream)}, {"data", utf8_lossy(line)}});
    start = end + 1;
  }
  pending.erase(0, start);
  if (at_end && !pending.empty()) {
    child.notify({{"event", stream_name(stream)}, {"data", utf8_lossy(pending)}});
    pending.clear();
  }
}

// The process ends once both output streams are drained and it has exited.
void part_done(const std::shared_ptr<Child>& child) {
  // The three parts may finish in any order: a program can exit while its output is still being
  // read, or close its output and run on.
  if (--child->open_parts > 0) return;
  child->notify({{"event", "terminated"}, {"data", child->status}});
  if (auto table = child->table.lock()) {
    std::lock_guard lock(table->mutex);
    table->children.erase(child->id);
  }
}

// Handed from one asynchronous read to the next as the callback's data; on_read deletes it when
// the stream ends or fails.
struct Reading {
  std::shared_ptr<Child> child;
  int stream;
};

void read_next(Reading* reading);

void on_read(GObject* source, GAsyncResult* result, gpointer data) {
  auto* reading = static_cast<Reading*>(data);
  Child& child = *reading->child;
  g_autoptr(GError) error = nullptr;
  g_autoptr(GBytes) bytes = g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, &error);
  gsize size = 0;
  const auto* chunk = bytes ? static_cast<const std::uint8_t*>(g_bytes_get_data(bytes, &size)) : nullptr;
  // No bytes object means the read failed, an empty one that the stream ended. Both count as this
  // stream's end.
  if (!bytes || size == 0) {
    if (error) child.notify({{"event", "error"}, {"data", std::string(error->message)}});
    if (!child.raw) emit_lines(child, reading->stream, {}, true);
    part_done(reading->child);
    delete reading;
    return;
  }
  if (child.raw)
    child.notify({{"event", stream_name(reading->stream)}, {"data", std::vector<std::uint8_t>(chunk, chunk + size)}});
  else
    emit_lines(child, reading->stream, {reinterpret_cast<const char*>(chunk), size}, false);
  // The next read starts only after this chunk is delivered, so one read at a time is pending per
  // stream and its output keeps its order.
  read_next(reading);
}

void read_next(Reading* reading) {
  GSubprocess* process = reading->child->process;
  GInputStream* stream =
      reading->stream == 0 ? g_subprocess_get_stdout_pipe(process) : g_subprocess_get_stderr_pipe(process);
  g_input_stream_read_bytes_async(stream, kChunk, G_PRIORITY_DEFAULT, nullptr, on_read, reading);
}

// Fills in the status before part_done, which may send it at once. Exactly one of code and signal
// is set, the other is null.
void on_exit(GObject* source, GAsyncResult* result, gpointer data) {
  auto* holder = static_cast<std::shared_ptr<Child>*>(data);
  auto* process = G_SUBPROCESS(source);
  g_subprocess_wait_finish(process, result, nullptr);
  if (g_subprocess_get_if_exited(process))
    (*holder)->status = {{"code", g_subprocess_get_exit_status(process)}, {"signal", nullptr}};
  else
    (*holder)->status = {{"code", nullptr}, {"signal", g_subprocess_get_term_sig(process)}};
  part_done(*holder);
  delete holder;
}

// Returns a shared pointer, so the child stays valid after the lock is released even if its entry
// is erased meanwhile.
std::shared_ptr<Child> find(ChildProcesses::Table& table, std::uint32_t id) {
  std::lock_guard lock(table.mutex);
  const auto found = table.children.find(id);
  return found == table.children.end() ? nullptr : found->second;
}

// Kills the child and whatever it started (a wrapper script's programs), which would otherwise keep
// its output open.
void kill_group(const Child& child) {
  // A negative pid addresses the whole group. Group 0 is skipped because kill(0) would hit this
  // program's own group; the forced exit below still reaches the child itself.
  if (child.group > 0) ::kill(-child.group, SIGKILL);
  g_subprocess_force_exit(child.process);
}

// Runs in the new process before the program starts, so the group id equals the child's pid, which
// spawn stores.
void lead_own_group(gpointer) {
  setpgid(0, 0);
}

std::string no_child(std::uint32_t id) {
  return "no child process with id " + std::to_string(id);
}

}  // namespace

ChildProcesses::ChildProcesses() : table_(std::make_shared<Table>()) {}

ChildProcesses::~ChildProcesses() {
  std::lock_guard lock(table_->mutex);
  for (const auto& [id, child] : table_->children) kill_group(*child);
}

Result<std::uint32_t, std::string> ChildProcesses::spawn(const SpawnRequest& request, ProcessNotify notify) {
  // Every name is checked before anything is started, so one refused variable refuses the whole
  // request.
  for (const auto& [name, value] : request.env)
    if (!environment_name_allowed(name)) return Err("environment variable not allowed for a child process: " + name);
  g_autoptr(GSubprocessLauncher) launcher = g_subprocess_launcher_new(static_cast<GSubprocessFlags>(
      G_SUBPROCESS_FLAGS_STDIN_PIPE | G_SUBPROCESS_FLAGS_STDOUT_PIPE | G_SUBPROCESS_FLAGS_STDERR_PIPE));
  if (request.cwd) {
    std::error_code error;
    if (!std::filesystem::path(*request.cwd).is_absolute() || !std::filesystem::is_directory(*request.cwd, error))
      return Err("the working folder is not an existing absolute folder: " + *request.cwd);
    g_subprocess_launcher_set_cwd(launcher, request.cwd->c_str());
  }
  g_subprocess_launcher_set_child_setup(launcher, lead_own_group, nullptr, nullptr);
  for (const auto& [name, value] : request.env) g_subprocess_launcher_setenv(launcher, name.c_str(), value.c_str(), TRUE);

  // These pointers borrow from the request's strings, and the list must end in a null pointer.
  std::vector<const char*> argv{request.program.c_str()};
  for (const auto& arg : request.args) argv.push_back(arg.c_str());
  argv.push_back(nullptr);
  g_autoptr(GError) error = nullptr;
  GSubprocess* process = g_subprocess_launcher_spawnv(launcher, argv.data(), &error);
  if (!process) return Err("cannot start " + request.program + ": " + error->message);

  auto child = std::make_shared<Child>();
  child->process = process;
  // The identifier is null when the process has already ended; the group then stays 0.
  if (const char* pid = g_subprocess_get_identifier(process)) child->group = static_cast<pid_t>(std::atoi(pid));
  child->raw = request.raw;
  child->notify = std::move(notify);
  child->table = table_;
  {
    std::lock_guard lock(table_->mutex);
    child->id = table_->next_id++;
    table_->children[child->id] = child;
  }
  // These two reads and the wait are the three parts counted by open_parts.
  read_next(new Reading{child, 0});
  read_next(new Reading{child, 1});
  g_subprocess_wait_async(process, nullptr, on_exit, new std::shared_ptr<Child>(child));
  return child->id;
}

Result<std::monostate, std::string> ChildProcesses::kill(std::uint32_t id) {
  const auto child = find(*table_, id);
  if (!child) return Err(no_child(id));
  // The entry stays in the table until the pending operations finish, so "terminated" still
  // arrives after a kill.
  kill_group(*child);
  return std::monostate{};
}

Result<std::monostate, std::string> ChildProcesses::write_stdin(std::uint32_t id, std::span<const std::uint8_t> bytes) {
  const auto child = find(*table_, id);
  if (!child) return Err(no_child(id));
  // Keeps the bytes of two simultaneous writers from mixing.
  std::lock_guard lock(child->stdin_mutex);
  g_autoptr(GError) error = nullptr;
  if (!g_output_stream_write_all(g_subprocess_get_stdin_pipe(child->process), bytes.data(), bytes.size(), nullptr,
                                 nullptr, &error))
    return Err("cannot write to the standard input of process " + std::to_string(id) + ": " + error->message);
  return std::monostate{};
}

}  // namespace brivel
