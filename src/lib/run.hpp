// The native entry point: prepares the environment, builds the application context on its own
// thread, makes sure only one instance runs, and runs the event loop until the window closes.
#pragma once

#include "lib/app_context.hpp"

namespace brivel {

// Never returns: ends the process with 0 after the window closed or the arguments were forwarded
// to the running instance, and with 101 when start-up fails.
[[noreturn]] void run(int argc, char** argv);

// Builds the generated application context; runs once, on the context thread.
AppContext run_inner();

}  // namespace brivel
