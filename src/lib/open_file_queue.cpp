/*
 * Turns launch arguments into canonical document paths and hands them to the application. An
 * argument first becomes a path by its form alone, then has to pass a check against the file
 * system, and the survivors are granted, queued and announced together. The queue is filled before
 * the event goes out, so a listener that reads it in answer finds the files there.
 */
#include "lib/open_file_queue.hpp"

#include <glib.h>

#include <algorithm>

#include "config/app_config.hpp"
#include "core/app_handle.hpp"
#include "core/pending_open.hpp"
#include "core/text_encoding.hpp"
#include "plugins/fs_scope.hpp"

namespace brivel {

namespace fs = std::filesystem;

namespace {

// The local path of an absolute URL whose host is absent, empty or localhost (any scheme).
std::optional<fs::path> local_path_from_url(const std::string& arg) {
  // The encoded flag leaves percent escapes in the parsed parts, so they are decoded once, by
  // percent_decode: "%2520" ends as "%20", not as a space.
  g_autoptr(GUri) uri = g_uri_parse(arg.c_str(), static_cast<GUriFlags>(G_URI_FLAGS_ENCODED | G_URI_FLAGS_PARSE_RELAXED), nullptr);
  if (!uri) return std::nullopt;
  const char* host = g_uri_get_host(uri);
  if (host && *host && g_ascii_strcasecmp(host, "localhost") != 0) return std::nullopt;
  const std::string_view path = g_uri_get_path(uri);
  if (!path.starts_with('/')) return std::nullopt;  // an opaque path, as in "mailto:x"
  return fs::path(percent_decode(path));
}

// ASCII only, so the result does not change with the process locale.
std::string ascii_lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](char c) { return g_ascii_tolower(c); });
  return text;
}

}  // namespace

std::optional<fs::path> path_from_arg(std::string_view arg, const fs::path& cwd) {
  if (arg.starts_with('-')) return std::nullopt;
  const std::string text(arg);
  // A URL on another host falls through and is treated as a file name.
  if (auto local = local_path_from_url(text)) return local;
  const fs::path path(text);
  return path.is_absolute() ? path : cwd / path;
}

std::optional<fs::path> file_association_path(const fs::path& path) {
  std::error_code error;
  // Symbolic links are resolved first, so the extension tested below belongs to the target and not
  // to the link. A missing file ends up in `error`.
  const fs::path canonical = fs::canonical(path, error);
  if (error || !fs::is_regular_file(canonical, error)) return std::nullopt;
  std::string extension = canonical.extension().string();
  // The extension includes its dot: "a" gives "" and "a." gives ".", and neither leaves anything
  // to compare.
  if (extension.size() < 2) return std::nullopt;
  extension = ascii_lower(extension.substr(1));
  if (extension != "fig" && extension != "pen") return std::nullopt;
  return canonical;
}

std::vector<fs::path> open_paths_from_args(const std::vector<std::string>& args, const fs::path& cwd) {
  std::vector<fs::path> paths;
  for (const auto& arg : args)
    if (const auto candidate = path_from_arg(arg, cwd))
      if (auto document = file_association_path(*candidate)) paths.push_back(std::move(*document));
  return paths;
}

void queue_open_paths(AppHandle& app, const std::vector<fs::path>& paths) {
  std::vector<PendingOpenFile> files;
  for (const auto& path : paths) {
    // A refused grant still queues the file: the later read reports the refusal.
    (void)app.fs_scope().allow_file(path);
    files.push_back({utf8_lossy(path.native())});
  }
  if (files.empty()) return;
  // One append and one event serve the whole batch, however many files it holds.
  app.pending_open().append(std::move(files));
  app.emit(kOpenAssociatedFilesEvent, nullptr);
  app.focus_window(kMainWindow);
}

}  // namespace brivel
