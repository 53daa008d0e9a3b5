/*
 * Reads and writes the system clipboard as plain text or HTML for the page's commands. Reads run
 * on a worker thread: they pass a request to the user-interface thread, where GTK's callback
 * delivers the contents through a Reply. Writes run on the user-interface thread itself. Plain
 * text is handed to GTK, while HTML stays in a heap object that serve_html reads whenever a
 * program asks for it.
 */
#include "plugins/clipboard_plugin.hpp"

#include <gtk/gtk.h>

#include <optional>
#include <string>

#include "plugins/plugin_args.hpp"
#include "plugins/plugin_command.hpp"
#include "plugins/ui_thread_call.hpp"

namespace brivel {

using nlohmann::json;

namespace {

// Numbers registered with the offered formats; GTK hands the matching one back to serve_html.
enum Target : guint { kHtml, kText };

// Belongs to the clipboard once write_html has succeeded, and is freed when the clipboard's
// contents are replaced.
struct HtmlContent {
  std::string html;
  std::string text;
};

GtkClipboard* system_clipboard() {
  return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
}

// Runs once per request, possibly long after write_html returned, so it reads only the HtmlContent
// and leaves it in place for the next request.
void serve_html(GtkClipboard*, GtkSelectionData* selection, guint target, gpointer data) {
  const auto* content = static_cast<const HtmlContent*>(data);
  if (target == kHtml) {
    gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8,
                           reinterpret_cast<const guchar*>(content->html.data()), static_cast<int>(content->html.size()));
  } else {
    // Lets GTK encode the text for whichever of the text formats was asked for.
    gtk_selection_data_set_text(selection, content->text.data(), static_cast<int>(content->text.size()));
  }
}

CommandResult read_text(const json&, AppHandle&) {
  auto text = call_on_ui_thread<std::optional<std::string>>([](Reply<std::optional<std::string>> reply) {
    // Moved to the heap because the callback can run after this lambda has returned, and it
    // receives a single pointer. The callback answers once and then deletes it.
    auto* pending = new Reply<std::optional<std::string>>(std::move(reply));
    gtk_clipboard_request_text(
        system_clipboard(),
        [](GtkClipboard*, const char* text, gpointer data) {
          auto* reply = static_cast<Reply<std::optional<std::string>>*>(data);
          (*reply)(text ? std::optional<std::string>(text) : std::nullopt);
          delete reply;
        },
        pending);
  });
  if (!text) return fail(text.error());
  // A clipboard without text is not an error: the command succeeds with an empty answer.
  return text.value() ? answer(*text.value()) : answer();
}

// HTML as offered: browsers on Linux may write it as UTF-16 with a byte-order mark.
std::optional<std::string> html_text(const guchar* data, gint length) {
  // GTK reports a length of -1 when the owner could not supply the format.
  if (!data || length <= 0) return std::nullopt;
  const auto* bytes = reinterpret_cast<const char*>(data);
  std::string text;
  // FF FE marks little-endian UTF-16. The two mark bytes are skipped and the rest converted: FF FE
  // 3C 00 becomes "<".
  if (length >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
    g_autofree char* converted = g_convert(bytes + 2, length - 2, "UTF-8", "UTF-16LE", nullptr, nullptr, nullptr);
    if (!converted) return std::nullopt;
    text = converted;
  } else {
    text.assign(bytes, static_cast<size_t>(length));
  }
  // Invalid sequences are replaced, not refused, so the answer is valid UTF-8 whatever the owner
  // sent.
  g_autofree char* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  return std::string(valid);
}

// The text/html flavour when the clipboard's owner offers it; null otherwise, and the caller reads plain text.
CommandResult read_html(const json&, AppHandle&) {
  auto html = call_on_ui_thread<std::optional<std::string>>([](Reply<std::optional<std::string>> reply) {
    auto* pending = new Reply<std::optional<std::string>>(std::move(reply));
    gtk_clipboard_request_contents(
        system_clipboard(), gdk_atom_intern_static_string("text/html"),
        [](GtkClipboard*, GtkSelectionData* selection, gpointer data) {
          auto* reply = static_cast<Reply<std::optional<std::string>>*>(data);
          const gint length = selection ? gtk_selection_data_get_length(selection) : -1;
          (*reply)(html_text(selection ? gtk_selection_data_get_data(selection) : nullptr, length));
          delete reply;
        },
        pending);
  });
  if (!html) return fail(html.error());
  return html.value() ? answer(*html.value()) : answer();
}

CommandResult write_text(const json& args, AppHandle&) {
  PluginArgs in("plugin:clipboard-manager|write_text", args);
  const auto text = in.reader.string("text");
  (void)in.optional_string("label");
  // Checked after all arguments are read and before the clipboard is touched, so a bad call leaves
  // its contents alone.
  if (in.reader.error()) return fail(*in.reader.error());
  gtk_clipboard_set_text(system_clipboard(), text.data(), static_cast<int>(text.size()));
  // No list of formats means all of them may be stored, which lets a clipboard manager keep the
  // contents after this program exits.
  gtk_clipboard_set_can_store(system_clipboard(), nullptr, 0);
  return answer();
}

CommandResult write_html(const json& args, AppHandle&) {
  PluginArgs in("plugin:clipboard-manager|write_html", args);
  auto* content = new HtmlContent{in.reader.string("html"), ""};
  // Without altText, programs that paste plain text get the HTML source.
  content->text = in.optional_string("altText").value_or(content->html);
  if (in.reader.error()) {
    delete content;
    return fail(*in.reader.error());
  }
  GtkTargetList* list = gtk_target_list_new(nullptr, 0);
  gtk_target_list_add(list, gdk_atom_intern_static_string("text/html"), 0, kHtml);
  // Adds GTK's whole set of text formats, all under the one number kText.
  gtk_target_list_add_text_targets(list, kText);
  int count = 0;
  GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
  // On success the clipboard owns content and frees it through the clear callback. On failure GTK
  // ignores both callbacks, so content is deleted below.
  const bool owned = gtk_clipboard_set_with_data(system_clipboard(), targets, static_cast<guint>(count), serve_html,
                                                 [](GtkClipboard*, gpointer data) { delete static_cast<HtmlContent*>(data); },
                                                 content);
  gtk_clipboard_set_can_store(system_clipboard(), nullptr, 0);
  // The table and the list serve only to describe the formats in the call above, so they are freed
  // whether or not it succeeded.
  gtk_target_table_free(targets, count);
  gtk_target_list_unref(list);
  if (!owned) {
    delete content;
    return fail("the clipboard could not be taken");
  }
  return answer();
}

}  // namespace

void register_clipboard_plugin(CommandRegistry& registry) {
  // Reading waits for the clipboard's owner, which may be another program: on a worker thread.
  registry.add("plugin:clipboard-manager|read_text", CommandThread::Worker, read_text);
  registry.add("plugin:clipboard-manager|read_html", CommandThread::Worker, read_html);
  // Writes call GTK directly and do not wait for another program, so they run on the
  // user-interface thread.
  registry.add("plugin:clipboard-manager|write_text", CommandThread::Ui, write_text);
  registry.add("plugin:clipboard-manager|write_html", CommandThread::Ui, write_html);
}

}  // namespace brivel
