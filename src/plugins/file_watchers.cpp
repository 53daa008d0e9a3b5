/*
 * Turns GIO's file monitor signals into one report per burst of changes. on_changed drops events
 * that do not concern the watched path and restarts a timer; when the timer runs out, report looks
 * at the disk and calls the notify function. Signal and timer both hold a raw pointer to the
 * Watch, which the map owns, so destroying a Watch has to detach both. The calls and the main loop
 * belong on the same thread.
 */
#include "plugins/file_watchers.hpp"

namespace brivel {

namespace fs = std::filesystem;

struct FileWatchers::Watch {
  fs::path path;
  bool whole_folder = false;  // the watched path is itself a folder
  std::chrono::milliseconds delay;
  WatchNotify notify;
  GFileMonitor* monitor = nullptr;
  gulong handler = 0;
  guint quiet_timer = 0;

  ~Watch() {
    if (quiet_timer) g_source_remove(quiet_timer);
    if (monitor) {
      g_signal_handler_disconnect(monitor, handler);
      g_file_monitor_cancel(monitor);
      g_object_unref(monitor);
    }
  }
};

namespace {

using Watch = FileWatchers::Watch;

// Compares the paths as text, so a watch on a file needs an absolute path without "." or ".."
// parts, the form GIO reports.
bool names_watched_path(const Watch& watch, GFile* file) {
  if (!file) return false;
  g_autofree char* path = g_file_get_path(file);
  return path && fs::path(path) == watch.path;
}

gboolean report(gpointer data) {
  auto* watch = static_cast<Watch*>(data);
  // The source ends with this call, so its id is cleared first; otherwise the destructor or the
  // next change would remove a source that no longer exists.
  watch->quiet_timer = 0;
  std::error_code error;
  const char* kind = fs::exists(watch->path, error) ? "modify" : "remove";
  watch->notify({{"paths", {watch->path.string()}}, {"type", {{kind, {{"kind", "any"}}}}}});
  return G_SOURCE_REMOVE;
}

void on_changed(GFileMonitor*, GFile* file, GFile* other, GFileMonitorEvent event, gpointer data) {
  auto* watch = static_cast<Watch*>(data);
  if (event == G_FILE_MONITOR_EVENT_ATTRIBUTE_CHANGED) return;
  // In a rename `file` is the old name and `other` the new one, so a temporary file moved over the
  // watched one is recognised by `other`.
  if (!watch->whole_folder && !names_watched_path(*watch, file) && !names_watched_path(*watch, other)) return;
  // Every change restarts the quiet period, so a burst of changes becomes one report.
  if (watch->quiet_timer) g_source_remove(watch->quiet_timer);
  watch->quiet_timer = g_timeout_add(static_cast<guint>(watch->delay.count()), report, watch);
}

}  // namespace

// Defined here because destroying the map needs the complete Watch type, which the header only
// declares.
FileWatchers::FileWatchers() = default;
FileWatchers::~FileWatchers() = default;

Result<std::uint32_t, std::string> FileWatchers::watch(const fs::path& path, std::chrono::milliseconds delay,
                                                       WatchNotify notify) {
  auto watch = std::make_unique<Watch>();
  watch->path = path;
  watch->delay = std::max(delay, std::chrono::milliseconds(0));
  watch->notify = std::move(notify);
  std::error_code error;
  // A path that does not exist yet counts as a file and is watched through its parent, so its
  // creation is noticed.
  watch->whole_folder = fs::is_directory(path, error);
  g_autoptr(GFile) target = g_file_new_for_path((watch->whole_folder ? path : path.parent_path()).c_str());
  g_autoptr(GError) failure = nullptr;
  watch->monitor = g_file_monitor_directory(target, G_FILE_MONITOR_WATCH_MOVES, nullptr, &failure);
  if (!watch->monitor) return Err("cannot watch " + path.string() + ": " + failure->message);
  watch->handler = g_signal_connect(watch->monitor, "changed", G_CALLBACK(on_changed), watch.get());
  const std::uint32_t id = next_id_++;
  // Moving the unique_ptr leaves the Watch at the same address, so the pointer given to the signal
  // stays valid.
  watches_[id] = std::move(watch);
  return id;
}

// Destroying the Watch also cancels a report that is still waiting for its quiet period.
bool FileWatchers::unwatch(std::uint32_t id) {
  return watches_.erase(id) > 0;
}

}  // namespace brivel
