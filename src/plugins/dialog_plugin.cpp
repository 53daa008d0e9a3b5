/*
 * Shows GTK file choosers and message boxes on behalf of page commands and turns the user's
 * response into the command's answer. Each command reads and checks its arguments into a request
 * struct, then hands it to the user-interface thread through call_on_ui_thread together with a
 * Reply. The show functions return as soon as the dialog is on screen. The Reply lives on the heap
 * until the dialog's response handler calls it and frees both. Paths picked in a chooser are
 * granted to the application's FsScope before the answer goes back.
 */
#include "plugins/dialog_plugin.hpp"

#include <gtk/gtk.h>

#include <cctype>
#include <filesystem>
#include <vector>

#include "core/app_handle.hpp"
#include "plugins/fs_scope.hpp"
#include "plugins/plugin_args.hpp"
#include "plugins/plugin_command.hpp"
#include "plugins/ui_thread_call.hpp"

namespace brivel {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;
};

// Holds copies of everything the chooser needs, because it crosses from the command's thread to
// the user-interface thread.
struct ChooserRequest {
  GtkFileChooserAction action = GTK_FILE_CHOOSER_ACTION_OPEN;
  std::string title;
  std::optional<std::string> default_path;
  std::vector<FileFilter> filters;
  bool multiple = false;
};

// The application window the dialogs belong to: the first visible top-level window.
GtkWindow* parent_window() {
  // The caller owns the list but not the windows in it, so only the list is freed below. With no
  // visible window the result is null and the dialog opens without a parent.
  GList* windows = gtk_window_list_toplevels();
  GtkWindow* parent = nullptr;
  for (GList* item = windows; item && !parent; item = item->next) {
    auto* window = GTK_WINDOW(item->data);
    if (gtk_window_get_window_type(window) == GTK_WINDOW_TOPLEVEL && gtk_widget_get_visible(GTK_WIDGET(window)))
      parent = window;
  }
  g_list_free(windows);
  return parent;
}

// "fig" → "*.[fF][iI][gG]": GTK's patterns compare case-sensitively.
std::string any_case_pattern(const std::string& extension) {
  std::string pattern = "*.";
  for (char c : extension) {
    // isalpha is undefined for negative values other than EOF, hence the cast to unsigned char. A
    // wildcard character goes into brackets so that it matches only itself: "a*" becomes
    // "*.[aA][*]".
    if (std::isalpha(static_cast<unsigned char>(c)))
      pattern += std::string("[") + static_cast<char>(std::tolower(c)) + static_cast<char>(std::toupper(c)) + "]";
    else if (c == '*' || c == '?' || c == '[' || c == ']')
      pattern += std::string("[") + c + "]";
    else
      pattern += c;
  }
  return pattern;
}

// Turns the optional "filters" argument into a list, empty when it is absent. Extensions that are
// empty or not strings are dropped. A filter left with none is recorded as an error in the reader
// but still added, so callers must check in.reader.error() before they use the result.
std::vector<FileFilter> read_filters(PluginArgs& in) {
  std::vector<FileFilter> filters;
  const auto list = in.reader.optional_record_list("filters");
  if (!list) return filters;
  for (const auto& entry : *list) {
    FileFilter filter;
    if (entry.contains("name") && entry["name"].is_string()) filter.name = entry["name"];
    if (entry.contains("extensions") && entry["extensions"].is_array())
      for (const auto& extension : entry["extensions"])
        if (extension.is_string() && !extension.get<std::string>().empty()) filter.extensions.push_back(extension);
    if (filter.extensions.empty()) in.reader.reject("filters", "every filter needs a list of extensions");
    filters.push_back(std::move(filter));
  }
  return filters;
}

// Splits the default path into a folder to start in and, when saving, a suggested name. For a
// save, "/home/me/draft.fig" opens /home/me with draft.fig filled in, while a bare "draft.fig"
// sets just the name. An existing folder is opened itself.
void apply_default_path(GtkFileChooser* chooser, const ChooserRequest& request) {
  if (!request.default_path || request.default_path->empty()) return;
  const fs::path path(*request.default_path);
  // The overload with an error code reports a missing or unreadable path as "not a directory"
  // instead of throwing.
  std::error_code error;
  if (fs::is_directory(path, error)) {
    gtk_file_chooser_set_current_folder(chooser, path.c_str());
    return;
  }
  if (path.has_parent_path() && path.is_absolute()) gtk_file_chooser_set_current_folder(chooser, path.parent_path().c_str());
  if (request.action == GTK_FILE_CHOOSER_ACTION_SAVE && path.has_filename())
    gtk_file_chooser_set_current_name(chooser, path.filename().c_str());
}

// Copies the names into strings, then frees both the list and the names, which GTK hands over to
// the caller. No selection gives a null list and so an empty vector.
std::vector<std::string> chosen_paths(GtkFileChooser* chooser) {
  std::vector<std::string> paths;
  GSList* files = gtk_file_chooser_get_filenames(chooser);
  for (GSList* item = files; item; item = item->next) paths.emplace_back(static_cast<char*>(item->data));
  g_slist_free_full(files, g_free);
  return paths;
}

// Must run on the user-interface thread. It returns before the user has chosen; the reply is
// called later from the "response" handler, with an empty list for anything but an accept.
void show_chooser(const ChooserRequest& request, Reply<std::vector<std::string>> reply) {
  const bool saving = request.action == GTK_FILE_CHOOSER_ACTION_SAVE;
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(request.title.c_str(), parent_window(), request.action,
                                                             saving ? "_Save" : "_Open", "_Cancel");
  auto* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_select_multiple(chooser, request.multiple);
  if (saving) gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  for (const auto& filter : request.filters) {
    GtkFileFilter* gtk_filter = gtk_file_filter_new();
    gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
    for (const auto& extension : filter.extensions) gtk_file_filter_add_pattern(gtk_filter, any_case_pattern(extension).c_str());
    // The chooser takes ownership of the new filter, so it is not released here.
    gtk_file_chooser_add_filter(chooser, gtk_filter);
  }
  apply_default_path(chooser, request);
  // A C signal handler receives a single pointer, and this function's own reply is gone by the
  // time the user answers, so the reply moves to the heap.
  auto* pending = new Reply<std::vector<std::string>>(std::move(reply));
  g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkNativeDialog* native, int response, gpointer data) {
                     auto* reply = static_cast<Reply<std::vector<std::string>>*>(data);
                     (*reply)(response == GTK_RESPONSE_ACCEPT ? chosen_paths(GTK_FILE_CHOOSER(native))
                                                              : std::vector<std::string>());
                     delete reply;
                     // Releases the reference from gtk_file_chooser_native_new. Until this point
                     // it is what keeps the dialog alive, as a native chooser is not owned by its
                     // parent window.
                     g_object_unref(native);
                   }),
                   pending);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

// Grants the picks to the file system, then answers null, one path, or a list when several were allowed.
CommandResult pick(const ChooserRequest& request, AppHandle& app) {
  // The lambda copies the request, so it does not depend on the caller's object.
  auto picked = call_on_ui_thread<std::vector<std::string>>(
      [request](Reply<std::vector<std::string>> reply) { show_chooser(request, std::move(reply)); });
  if (!picked) return fail(picked.error());
  // A chosen folder is granted as a directory and anything else as a single file, and allowed_path
  // in fs_access.cpp accepts grants of an FsScope beside the policy's own patterns.
  const bool folders = request.action == GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER;
  for (const auto& path : picked.value())
    (void)(folders ? app.fs_scope().allow_directory(path) : app.fs_scope().allow_file(path));
  // The shape follows what was asked for, not how many were picked: one file chosen with
  // `multiple` set is still a list of one. Cancelling gives null in both cases.
  if (request.multiple) return picked.value().empty() ? answer() : answer(picked.value());
  return picked.value().empty() ? answer() : answer(picked.value().front());
}

ChooserRequest read_chooser(PluginArgs& in, GtkFileChooserAction action) {
  ChooserRequest request;
  request.action = action;
  request.title = in.optional_string("title").value_or("");
  request.default_path = in.optional_string("defaultPath");
  request.filters = read_filters(in);
  return request;
}

CommandResult open(const json& args, AppHandle& app) {
  PluginArgs in("plugin:dialog|open", args);
  // Read first because it decides the action the chooser is built with.
  const bool folders = in.optional_boolean("directory", false);
  auto request = read_chooser(in, folders ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN);
  request.multiple = in.optional_boolean("multiple", false);
  if (in.reader.error()) return fail(*in.reader.error());
  return pick(request, app);
}

CommandResult save(const json& args, AppHandle& app) {
  PluginArgs in("plugin:dialog|save", args);
  auto request = read_chooser(in, GTK_FILE_CHOOSER_ACTION_SAVE);
  if (in.reader.error()) return fail(*in.reader.error());
  return pick(request, app);
}

// The labels override the button texts chosen by `yes_no`. A cancel label has no effect unless
// `asks` is set, since there is then no second button.
struct MessageRequest {
  std::string title;
  std::string message;
  GtkMessageType type = GTK_MESSAGE_INFO;
  std::optional<std::string> ok_label;
  std::optional<std::string> cancel_label;
  bool asks = false;    // two buttons
  bool yes_no = false;  // labelled Yes and No
};

void show_message(const MessageRequest& request, Reply<bool> reply) {
  // The message is passed as an argument to "%s" because GTK treats this parameter as a printf
  // format; a message such as "100% done" would otherwise be misread. The buttons are added by
  // hand below, hence GTK_BUTTONS_NONE.
  GtkWidget* dialog = gtk_message_dialog_new(parent_window(), GTK_DIALOG_DESTROY_WITH_PARENT, request.type,
                                             GTK_BUTTONS_NONE, "%s", request.message.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), request.title.c_str());
  if (request.asks)
    gtk_dialog_add_button(GTK_DIALOG(dialog), request.cancel_label.value_or(request.yes_no ? "_No" : "_Cancel").c_str(),
                          GTK_RESPONSE_CANCEL);
  // The underscore marks the next letter as the keyboard mnemonic, in custom labels too.
  gtk_dialog_add_button(GTK_DIALOG(dialog), request.ok_label.value_or(request.yes_no ? "_Yes" : "_OK").c_str(),
                        GTK_RESPONSE_OK);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  auto* pending = new Reply<bool>(std::move(reply));
  // Closing the box without a button also arrives here, with a response other than
  // GTK_RESPONSE_OK, and so counts as false even when OK is the sole button.
  g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog* shown, int response, gpointer data) {
                     auto* reply = static_cast<Reply<bool>*>(data);
                     (*reply)(response == GTK_RESPONSE_OK);
                     delete reply;
                     gtk_widget_destroy(GTK_WIDGET(shown));
                   }),
                   pending);
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  gtk_widget_show(dialog);
}

CommandResult message(const json& args, AppHandle&) {
  PluginArgs in("plugin:dialog|message", args);
  MessageRequest request;
  request.message = in.reader.string("message");
  request.title = in.optional_string("title").value_or("");
  const auto kind = in.optional_string("kind").value_or("info");
  const auto buttons = in.optional_string("buttons").value_or("Ok");
  request.ok_label = in.optional_string("okLabel");
  request.cancel_label = in.optional_string("cancelLabel");
  if (in.reader.error()) return fail(*in.reader.error());
  // Unknown kinds and button sets are turned down here, before a dialog appears. The comparisons
  // are case-sensitive, so "Warning" is an error.
  if (kind == "warning") request.type = GTK_MESSAGE_WARNING;
  else if (kind == "error") request.type = GTK_MESSAGE_ERROR;
  else if (kind != "info") return fail("unknown message kind \"" + kind + "\": expected info, warning or error");
  if (buttons != "Ok" && buttons != "OkCancel" && buttons != "YesNo")
    return fail("unknown buttons \"" + buttons + "\": expected Ok, OkCancel or YesNo");
  request.asks = buttons != "Ok";
  request.yes_no = buttons == "YesNo";
  auto confirmed = call_on_ui_thread<bool>(
      [request = std::move(request)](Reply<bool> reply) { show_message(request, std::move(reply)); });
  if (!confirmed) return fail(confirmed.error());
  return answer(confirmed.value());
}

}  // namespace

void register_dialog_plugin(CommandRegistry& registry) {
  // The dialogs wait for the user on a worker thread; GTK runs them on the user-interface thread.
  registry.add("plugin:dialog|open", CommandThread::Worker, open);
  registry.add("plugin:dialog|save", CommandThread::Worker, save);
  registry.add("plugin:dialog|message", CommandThread::Worker, message);
}

}  // namespace brivel
