// Touchpad pinches over the web view go to the page instead of magnifying it: WebKitGTK would scale
// the whole page itself, while the editor zooms its own canvas. Each pinch phase reaches the element
// under the fingers as a `gesturestart`, `gesturechange` or `gestureend` event carrying `scale`
// (relative to the pinch's start), `clientX` and `clientY`, as WebKit delivers them on other platforms.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace brivel {

// The page script that dispatches one gesture event; `type` is one of the three names above.
std::string gesture_event_script(const std::string& type, double scale, double x, double y);

// Takes the view's touchpad pinches (in its "event" signal, ahead of the view's own handler) before WebKit's page magnification sees them.
void route_pinch_to_page(WebKitWebView* view);

// Whether the view's pinches go to the page (read back from the view's connected handlers).
bool routes_pinch_to_page(WebKitWebView* view);

}  // namespace brivel
