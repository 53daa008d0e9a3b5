// Test builds only: lets the desktop suite drive the real program. With BRIVEL_TEST_CONTROL set to
// a socket path, the host listens there for JSON lines and answers each with one JSON line:
//   {"eval": "<js>"}   → {"ok": <JSON result, promises awaited>} or {"error": "<message>"}
//   {"window": true}   → {"ok": {"width", "height", "title", "focused", "focusRequests"}}
#pragma once

namespace brivel {

class Application;

inline constexpr const char* kTestControlVariable = "BRIVEL_TEST_CONTROL";

void start_test_control(Application& app);

}  // namespace brivel
