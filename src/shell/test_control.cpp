/*
 * Serves a line-based JSON protocol on a Unix socket, driven by the GLib main loop. Each accepted
 * connection gets a heap-allocated Session, and read_next starts an asynchronous read that ends in
 * on_line. A request is answered at once or, for eval, when the script's result arrives in
 * on_evaluated; reply writes the answer and starts the next read. A connection therefore has one
 * request in progress at a time, and the Session passes from callback to callback until
 * close_session frees it.
 */
#include "shell/test_control.hpp"

#include <gio/gio.h>
#include <gio/gunixsocketaddress.h>
#include <glib/gstdio.h>

#include <iostream>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "shell/main_window.hpp"

namespace brivel {

namespace {

using nlohmann::json;

struct Session {
  // A reference to the copy made in start_test_control, which is not freed, so it outlives the
  // sessions.
  const TestControlTarget& target;
  GSocketConnection* connection;
  GDataInputStream* input;
};

void read_next(Session* session);

void close_session(Session* session) {
  g_object_unref(session->input);
  g_object_unref(session->connection);
  delete session;
}

void reply(Session* session, const json& answer) {
  // Text that is not valid UTF-8 is replaced, where the default handler would throw. With no
  // indent, dump escapes line breaks inside strings, so the answer stays on one line.
  const std::string line = answer.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
  GOutputStream* output = g_io_stream_get_output_stream(G_IO_STREAM(session->connection));
  g_output_stream_write_all(output, line.data(), line.size(), nullptr, nullptr, nullptr);
  read_next(session);
}

void on_evaluated(GObject* view, GAsyncResult* result, gpointer data) {
  auto* session = static_cast<Session*>(data);
  g_autoptr(GError) error = nullptr;
  g_autoptr(JSCValue) value =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (!value) {
    reply(session, {{"error", error->message}});
    return;
  }
  g_autofree char* text = jsc_value_to_string(value);
  // A result JSON cannot express, such as a function, makes JSON.stringify return undefined. Its
  // text "undefined" does not parse, and the non-throwing parse yields a discarded value that is
  // sent as null.
  const auto parsed = json::parse(text ? text : "null", nullptr, false);
  reply(session, {{"ok", parsed.is_discarded() ? json(nullptr) : parsed}});
}

void evaluate(Session* session, const std::string& code) {
  MainWindow* main = session->target.main_window();
  if (!main) return reply(session, {{"error", "window main does not exist"}});
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  g_variant_dict_insert(&arguments, "code", "s", code.c_str());
  webkit_web_view_call_async_javascript_function(
      main->view(), "return JSON.stringify((await (0, eval)(code)) ?? null)", -1, g_variant_dict_end(&arguments),
      nullptr, nullptr, nullptr, on_evaluated, session);
}

json window_state(const TestControlTarget& target) {
  MainWindow* main = target.main_window();
  // Converts to JSON null, so a missing window is answered with {"ok": null} and not with an
  // error.
  if (!main) return nullptr;
  int width = 0, height = 0;
  gtk_window_get_size(main->window(), &width, &height);
  return {{"width", width},
          {"height", height},
          {"title", gtk_window_get_title(main->window())},
          {"focused", static_cast<bool>(gtk_window_is_active(main->window()))},
          {"focusRequests", target.focus_requests()},
          {"pageMagnification", main->page_magnification()}};
}

void on_line(GObject* source, GAsyncResult* result, gpointer data) {
  auto* session = static_cast<Session*>(data);
  gsize size = 0;
  g_autofree char* line = g_data_input_stream_read_line_finish_utf8(G_DATA_INPUT_STREAM(source), result, &size, nullptr);
  // Null means end of stream, a read error or invalid UTF-8, and each ends the session. An empty
  // line is not null: it fails to parse and gets the "unknown request" answer.
  if (!line) return close_session(session);
  const auto request = json::parse(line, nullptr, false);
  // The first matching key wins, and a wrongly typed eval or menu falls through. For window and
  // close only the key's presence counts, so {"window": false} still returns the state.
  if (request.is_object() && request.contains("eval") && request["eval"].is_string())
    return evaluate(session, request["eval"].get<std::string>());
  if (request.is_object() && request.contains("window"))
    return reply(session, {{"ok", window_state(session->target)}});
  if (request.is_object() && request.contains("close")) {
    // As the window manager's close button does.
    if (MainWindow* main = session->target.main_window()) gtk_window_close(main->window());
    return reply(session, {{"ok", true}});
  }
  if (request.is_object() && request.contains("menu") && request["menu"].is_string()) {
    const auto id = request["menu"].get<std::string>();
    if (session->target.activate_menu_item(id)) return reply(session, {{"ok", true}});
    return reply(session, {{"error", "no enabled menu item " + id}});
  }
  reply(session, {{"error", "unknown request"}});
}

void read_next(Session* session) {
  g_data_input_stream_read_line_async(session->input, G_PRIORITY_DEFAULT, nullptr, on_line, session);
}

gboolean on_incoming(GSocketService*, GSocketConnection* connection, GObject*, gpointer data) {
  auto* session =
      new Session{*static_cast<const TestControlTarget*>(data), G_SOCKET_CONNECTION(g_object_ref(connection)),
                  g_data_input_stream_new(g_io_stream_get_input_stream(G_IO_STREAM(connection)))};
  read_next(session);
  return TRUE;
}

}  // namespace

void start_test_control(TestControlTarget target) {
  const char* path = g_getenv(kTestControlVariable);
  if (!path || !*path) return;
  // A socket file left by an earlier run would make the bind fail with the address in use.
  g_unlink(path);
  GSocketService* service = g_socket_service_new();
  g_autoptr(GSocketAddress) address = g_unix_socket_address_new(path);
  g_autoptr(GError) error = nullptr;
  if (!g_socket_listener_add_address(G_SOCKET_LISTENER(service), address, G_SOCKET_TYPE_STREAM,
                                     G_SOCKET_PROTOCOL_DEFAULT, nullptr, nullptr, &error)) {
    std::cerr << "brivel-design: test control: " << error->message << std::endl;
    g_object_unref(service);
    return;
  }
  // Both live as long as the process.
  g_signal_connect(service, "incoming", G_CALLBACK(on_incoming), new TestControlTarget(std::move(target)));
  g_socket_service_start(service);
}

}  // namespace brivel
