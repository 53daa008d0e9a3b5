// Test builds only: lets the desktop suite drive the real program. With BRIVEL_TEST_CONTROL set to
// a socket path, the host listens there for JSON lines and answers each with one JSON line:
//   {"eval": "<js>"}   → {"ok": <JSON result, promises awaited>} or {"error": "<message>"}
//   {"window": true}   → {"ok": {"width", "height", "title", "focused", "focusRequests", "pageMagnification"}}
//   {"close": true}    → {"ok": true}, after asking window main to close as its close button does
//   {"menu": "<id>"}   → {"ok": true} after activating that native menu item as a click does, or an error
#pragma once

#include <functional>
#include <string>

namespace brivel {

class MainWindow;

inline constexpr const char* kTestControlVariable = "BRIVEL_TEST_CONTROL";

// What the suite reads of the running program.
struct TestControlTarget {
  std::function<MainWindow*()> main_window;  // null while window `main` does not exist
  std::function<unsigned()> focus_requests;
  std::function<bool(const std::string& id)> activate_menu_item;  // false: no such enabled item
};

void start_test_control(TestControlTarget target);

}  // namespace brivel
