// A file manager's stand-in for the desktop tests: a small window at a given place whose one area drags
// the given file (as text/uri-list), as a file manager's icon does. Prints "ready" once shown.
//   file-drag-source PATH X Y
#include <gtk/gtk.h>
#include <stdio.h>
#include <stdlib.h>

static gchar* uri;

static void on_drag_data_get(GtkWidget* widget, GdkDragContext* context, GtkSelectionData* data, guint info, guint time,
                             gpointer user_data) {
  (void)widget, (void)context, (void)info, (void)time, (void)user_data;
  gchar* uris[] = {uri, NULL};
  gtk_selection_data_set_uris(data, uris);
}

static gboolean on_mapped(GtkWidget* widget, GdkEvent* event, gpointer user_data) {
  (void)widget, (void)event, (void)user_data;
  printf("ready\n");
  fflush(stdout);
  return FALSE;
}

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  if (argc != 4) return 2;
  uri = g_filename_to_uri(argv[1], NULL, NULL);
  if (!uri) return 2;
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "file-drag-source");
  gtk_window_set_default_size(GTK_WINDOW(window), 120, 80);
  gtk_window_move(GTK_WINDOW(window), atoi(argv[2]), atoi(argv[3]));
  GtkWidget* area = gtk_event_box_new();
  gtk_container_add(GTK_CONTAINER(area), gtk_label_new("file"));
  gtk_container_add(GTK_CONTAINER(window), area);
  gtk_drag_source_set(area, GDK_BUTTON1_MASK, NULL, 0, GDK_ACTION_COPY);
  gtk_drag_source_add_uri_targets(area);
  g_signal_connect(area, "drag-data-get", G_CALLBACK(on_drag_data_get), NULL);
  g_signal_connect(window, "map-event", G_CALLBACK(on_mapped), NULL);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
