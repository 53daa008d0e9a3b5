#include "shell/file_drops.hpp"

#include <utility>

namespace brivel {

namespace {

struct DropState {
  FileDropHandler handler;
  // WebKit asks for the drag's data as the pointer enters and may not ask again on the drop: the latest list
  // is kept, and a drop whose data has not come yet waits for it.
  std::vector<std::string> paths;
  bool waiting = false;
  int x = 0;
  int y = 0;
};

void deliver(DropState* state) {
  auto paths = std::exchange(state->paths, {});
  state->waiting = false;
  if (!paths.empty()) state->handler(paths, state->x, state->y);
}

gboolean on_drag_drop(GtkWidget*, GdkDragContext*, gint x, gint y, guint, gpointer data) {
  auto* state = static_cast<DropState*>(data);
  state->x = x;
  state->y = y;
  if (state->paths.empty())
    state->waiting = true;
  else
    deliver(state);
  return FALSE;
}

void on_drag_data_received(GtkWidget*, GdkDragContext*, gint, gint, GtkSelectionData* selection, guint, guint,
                           gpointer data) {
  auto* state = static_cast<DropState*>(data);
  g_auto(GStrv) uris = gtk_selection_data_get_uris(selection);
  // Other targets of the same drag carry no list; they leave the one already read.
  if (uris) state->paths = local_paths_of_uri_list(uris);
  if (state->waiting) deliver(state);
}

}  // namespace

std::vector<std::string> local_paths_of_uri_list(const char* const* uris) {
  std::vector<std::string> paths;
  for (auto* uri = uris; uri && *uri; ++uri) {
    g_autofree gchar* path = g_filename_from_uri(*uri, nullptr, nullptr);
    if (path) paths.emplace_back(path);
  }
  return paths;
}

void forward_file_drops(WebKitWebView* view, FileDropHandler handler) {
  auto* state = new DropState{std::move(handler)};
  g_object_set_data_full(G_OBJECT(view), "brivel-file-drops", state,
                         [](gpointer data) { delete static_cast<DropState*>(data); });
  // Handlers connected here run before WebKit's own, which take the drop as well.
  g_signal_connect(view, "drag-drop", G_CALLBACK(on_drag_drop), state);
  g_signal_connect(view, "drag-data-received", G_CALLBACK(on_drag_data_received), state);
}

}  // namespace brivel
