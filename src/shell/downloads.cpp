/*
 * Follows each download of one web view through its signals: the destination is chosen when WebKit
 * asks for it, and the outcome is sent to the page as a single event. A failure leaves a mark on
 * the download object, which the later "finished" handler reads to stay silent.
 */
#include "shell/downloads.hpp"

#include <glib/gstdio.h>

#include <string>

#include <nlohmann/json.hpp>

#include "shell/download_names.hpp"
#include "shell/page_events.hpp"

namespace brivel {

namespace {

constexpr const char* kFailedKey = "brivel-download-failed";

std::string request_uri(WebKitDownload* download) {
  WebKitURIRequest* request = webkit_download_get_request(download);
  const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
  return uri ? uri : "";
}

// Returning TRUE tells WebKit that the destination has been dealt with here, also when the
// download was cancelled.
gboolean on_decide_destination(WebKitDownload* download, const char* suggested, gpointer) {
  const auto folder = download_folder();
  g_mkdir_with_parents(folder.c_str(), 0755);
  const auto path = free_download_path(folder, suggested ? suggested : "");
  g_autofree char* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  if (!uri) {
    webkit_download_cancel(download);
    return TRUE;
  }
  // The name was free a moment ago, but another program may have taken it since; the download then
  // fails instead of replacing that file.
  webkit_download_set_allow_overwrite(download, FALSE);
  webkit_download_set_destination(download, uri);
  return TRUE;
}

void on_failed(WebKitDownload* download, GError* error, gpointer view) {
  // "finished" follows every failure; only one report goes to the page.
  g_object_set_data(G_OBJECT(download), kFailedKey, GINT_TO_POINTER(1));
  emit_to_page(WEBKIT_WEB_VIEW(view), kDownloadFinishedEvent,
               {{"uri", request_uri(download)}, {"ok", false}, {"error", error ? error->message : "download failed"}});
}

void on_finished(WebKitDownload* download, gpointer view) {
  if (g_object_get_data(G_OBJECT(download), kFailedKey)) return;
  const char* destination = webkit_download_get_destination(download);
  // A destination that does not convert from a file URI is reported as it stands.
  g_autofree char* path = destination ? g_filename_from_uri(destination, nullptr, nullptr) : nullptr;
  emit_to_page(WEBKIT_WEB_VIEW(view), kDownloadFinishedEvent,
               {{"uri", request_uri(download)}, {"ok", true}, {"path", path ? path : (destination ? destination : "")}});
}

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer view) {
  // Only downloads of our own window are ours to place and report.
  if (webkit_download_get_web_view(download) != WEBKIT_WEB_VIEW(view)) return;
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), nullptr);
  // Connecting through the view object drops the handler when the view is finalized, so a late
  // signal cannot reach a dead view.
  g_signal_connect_object(download, "failed", G_CALLBACK(on_failed), view, GConnectFlags(0));
  g_signal_connect_object(download, "finished", G_CALLBACK(on_finished), view, GConnectFlags(0));
}

}  // namespace

void handle_downloads(WebKitWebContext* context, WebKitWebView* view) {
  g_signal_connect_object(context, "download-started", G_CALLBACK(on_download_started), view, GConnectFlags(0));
}

}  // namespace brivel
