/*
 * Opens links in the desktop's default handler and shows items in its file manager. A link first
 * goes through url_in_scope, which returns it with a lower-case scheme when the scopes admit it,
 * and that returned form is the one launched. The page comes in through open_url under the
 * command's scopes, while hand_link_to_opener needs no app handle and takes the policy's global
 * ones.
 */
#include "plugins/opener_plugin.hpp"

#include <gio/gio.h>

#include <filesystem>
#include <iostream>

#include "plugins/plugin_args.hpp"
#include "plugins/plugin_command.hpp"

namespace brivel {

using nlohmann::json;

namespace {

constexpr const char* kOpenUrl = "plugin:opener|open_url";

bool has_control_or_space(std::string_view text) {
  // The unsigned type matters: as signed char, bytes from 0x80 up would be negative and count as
  // control characters.
  for (unsigned char c : text)
    if (c <= 0x20 || c == 0x7f) return true;
  return false;
}

CommandResult open_url(const json& args, AppHandle& app) {
  PluginArgs in(kOpenUrl, args);
  const auto url = in.reader.string("url");
  const auto with = in.optional_string("with");
  if (in.reader.error()) return fail(*in.reader.error());
  if (with) return fail("links open with the default handler only");
  const auto scopes = plugin_scopes(app, kOpenUrl);
  if (!scopes) return fail(scopes.error());
  auto allowed = url_in_scope(scopes.value(), url);
  if (!allowed) return fail(allowed.error());
  auto opened = open_with_default_handler(allowed.value());
  if (!opened) return fail(opened.error());
  return answer();
}

// Asks the desktop's file manager to show the item selected; opens the folder when none answers.
CommandResult reveal_item_in_dir(const json& args, AppHandle&) {
  PluginArgs in("plugin:opener|reveal_item_in_dir", args);
  const auto path = in.reader.string("path");
  if (in.reader.error()) return fail(*in.reader.error());
  const std::filesystem::path item(path);
  std::error_code error;
  if (!item.is_absolute() || !std::filesystem::exists(item, error)) return fail("no such file or folder: " + path);
  g_autoptr(GFile) file = g_file_new_for_path(item.c_str());
  g_autofree char* uri = g_file_get_uri(file);
  g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (bus) {
    // The ^as format below reads the array up to a null pointer, so the last entry must stay.
    const char* uris[] = {uri, nullptr};
    g_autoptr(GVariant) shown = g_dbus_connection_call_sync(
        bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1",
        "ShowItems", g_variant_new("(^ass)", uris, ""), nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    // Any failure of the call, including no reply within 5000 ms, leaves shown null, and control
    // goes on to open the folder instead.
    if (shown) return answer();
  }
  g_autoptr(GFile) folder = g_file_get_parent(file);
  // The root folder has no parent, so it is opened itself.
  g_autofree char* folder_uri = g_file_get_uri(folder ? folder : file);
  auto opened = open_with_default_handler(folder_uri);
  if (!opened) return fail(opened.error());
  return answer();
}

}  // namespace

Result<std::string, std::string> url_in_scope(const PolicyScope& scopes, std::string_view url) {
  const auto refused = Err("Not allowed to open url " + std::string(url));
  // The byte check must run first: c_str() ends at an embedded NUL, so g_uri_is_valid would judge
  // only the part before it.
  if (has_control_or_space(url) || !g_uri_is_valid(std::string(url).c_str(), G_URI_FLAGS_NONE, nullptr)) return refused;
  // Schemes are case-insensitive; compare the lower-case form.
  std::string normal(url);
  // Only the letters before the first colon change: HTTPS: becomes https:, while the rest of the
  // link keeps its case.
  for (std::size_t i = 0; i < normal.size() && normal[i] != ':'; ++i) normal[i] = g_ascii_tolower(normal[i]);
  // An entry that is not an object with a string under "url" is skipped and matches nothing.
  const auto matches = [&](const std::vector<json>& values) {
    for (const auto& value : values)
      if (value.is_object() && value.contains("url") && value["url"].is_string() &&
          wildcard_match(value["url"].get<std::string>(), normal))
        return true;
    return false;
  };
  // A denied pattern wins over an allowed one, and an empty allow list refuses every link.
  if (!matches(scopes.allow) || matches(scopes.deny)) return refused;
  return normal;
}

Result<std::monostate, std::string> open_with_default_handler(const std::string& url) {
  g_autoptr(GError) error = nullptr;
  if (!g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error))
    return Err("cannot open " + url + ": " + error->message);
  return std::monostate{};
}

// Answers true only when a handler was launched. A refused link gives false silently, while a
// failed launch is also printed to standard error.
bool hand_link_to_opener(std::string_view uri) {
  const auto policy = make_permission_policy();
  const auto scope = policy.global_scopes.find("opener");
  if (scope == policy.global_scopes.end()) return false;
  const auto url = url_in_scope(scope->second, uri);
  if (!url) return false;
  if (auto opened = open_with_default_handler(url.value()); !opened) {
    std::cerr << "brivel-design: " << opened.error() << std::endl;
    return false;
  }
  return true;
}

void register_opener_plugin(CommandRegistry& registry) {
  registry.add(kOpenUrl, CommandThread::Ui, open_url);
  // Runs on a worker because its bus calls are synchronous, and waiting up to 5000 ms for a reply
  // would freeze the user interface.
  registry.add("plugin:opener|reveal_item_in_dir", CommandThread::Worker, reveal_item_in_dir);
}

}  // namespace brivel
