/* The floor the desktop start is measured against: a bare WebKitGTK window of the same size that
   serves one blank page from its own app:// scheme and says "painted" once that page drew a frame. */
#include <stdio.h>
#include <string.h>
#include <webkit2/webkit2.h>

static const char kPage[] = "<!doctype html><html><body style=\"margin:0;background:#1e1e1e\"></body></html>";

static void serve(WebKitURISchemeRequest *request, gpointer data) {
  (void)data;
  /* The page is static storage, so the stream needs no free function and can be read after this
     handler returns. */
  GInputStream *stream = g_memory_input_stream_new_from_data(kPage, (gssize)strlen(kPage), NULL);
  webkit_uri_scheme_request_finish(request, stream, (gint64)strlen(kPage), "text/html");
  g_object_unref(stream);
}

static void painted(GObject *view, GAsyncResult *result, gpointer data) {
  (void)data;
  JSCValue *value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, NULL);
  if (value) g_object_unref(value);
  puts("painted");
  /* Output to a pipe is buffered, so the flush lets a reader see the line now and not after
     shutdown. */
  fflush(stdout);
  gtk_main_quit();
}

static void loaded(WebKitWebView *view, WebKitLoadEvent event, gpointer data) {
  (void)data;
  if (event != WEBKIT_LOAD_FINISHED) return;
  /* A requestAnimationFrame callback runs before its frame is painted. The second callback belongs
     to the next frame, so the promise resolves after the first one has had its turn to paint. */
  const char *frame = "await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))); return 1";
  webkit_web_view_call_async_javascript_function(view, frame, -1, NULL, NULL, NULL, NULL, painted, NULL);
}

int main(int argc, char **argv) {
  gtk_init(&argc, &argv);
  WebKitWebContext *context = webkit_web_context_get_default();
  /* The scheme and the load-changed handler are both set up before the load starts, so the request
     finds its handler and no load event is missed. */
  webkit_web_context_register_uri_scheme(context, "app", serve, NULL, NULL);
  webkit_security_manager_register_uri_scheme_as_secure(webkit_web_context_get_security_manager(context), "app");
  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
  GtkWidget *view = webkit_web_view_new_with_context(context);
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(view, "load-changed", G_CALLBACK(loaded), NULL);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "app://localhost/");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
