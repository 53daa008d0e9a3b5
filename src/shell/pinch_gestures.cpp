/*
 * Turns touchpad pinches on a web view into scripts that run in its page. route_pinch_to_page
 * connects the handler and stores its id on the view, where routes_pinch_to_page finds it again.
 * For each pinch the handler maps the GDK phase to an event name, has gesture_event_script build
 * the text and starts it without waiting for a result.
 */
#include "shell/pinch_gestures.hpp"

#include <cmath>
#include <sstream>

namespace brivel {

namespace {

constexpr const char* kHandlerKey = "brivel-pinch-handler";

// A cancelled pinch takes the default branch, so the page gets an end event for it too.
const char* phase_event(GdkTouchpadGesturePhase phase) {
  switch (phase) {
    case GDK_TOUCHPAD_GESTURE_PHASE_BEGIN:
      return "gesturestart";
    case GDK_TOUCHPAD_GESTURE_PHASE_UPDATE:
      return "gesturechange";
    default:
      return "gestureend";
  }
}

gboolean on_pinch_event(GtkWidget* widget, GdkEvent* event, gpointer) {
  if (event->type != GDK_TOUCHPAD_PINCH) return FALSE;
  const GdkEventTouchpadPinch& pinch = event->touchpad_pinch;
  const std::string script = gesture_event_script(phase_event(static_cast<GdkTouchpadGesturePhase>(pinch.phase)),
                                                  pinch.scale, pinch.x, pinch.y);
  webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(widget), script.c_str(), -1, nullptr, nullptr, nullptr,
                                      nullptr, nullptr);
  // Handled here, before the view's own handling of the event: WebKit never starts its zoom gesture.
  return TRUE;
}

}  // namespace

std::string gesture_event_script(const std::string& type, double scale, double x, double y) {
  // Only finite numbers reach the page; the type is one of three fixed names.
  const auto finite = [](double value, double fallback) { return std::isfinite(value) ? value : fallback; };
  std::ostringstream script;
  // Seventeen significant digits carry a double through text unchanged; the default six would turn
  // 1234.5678 into 1234.57.
  script.precision(17);
  script << "(() => { const x = " << finite(x, 0) << ", y = " << finite(y, 0) << ", scale = " << finite(scale, 1)
         << "; const target = document.elementFromPoint(x, y) ?? document.body; if (!target) return;"
         << " const event = new Event('" << type << "', { bubbles: true, cancelable: true });"
         << " Object.defineProperties(event, { scale: { value: scale }, clientX: { value: x }, clientY: { value: y } });"
         << " target.dispatchEvent(event) })()";
  return script.str();
}

void route_pinch_to_page(WebKitWebView* view) {
  gtk_widget_add_events(GTK_WIDGET(view), GDK_TOUCHPAD_GESTURE_MASK);
  const gulong handler = g_signal_connect(view, "event", G_CALLBACK(on_pinch_event), nullptr);
  g_object_set_data(G_OBJECT(view), kHandlerKey, GSIZE_TO_POINTER(handler));
}

bool routes_pinch_to_page(WebKitWebView* view) {
  // With nothing stored the lookup gives null, hence 0, which is not a valid handler id. The
  // connection check then covers a handler disconnected later.
  const auto handler = static_cast<gulong>(GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(view), kHandlerKey)));
  return handler != 0 && g_signal_handler_is_connected(view, handler);
}

}  // namespace brivel
