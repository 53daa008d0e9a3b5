/*
 * Drives the process from launch to exit. The application context is built first, then the
 * single-instance role is claimed, and only a process that has to show windows goes on to GTK.
 * Window creation and the setup step wait in an idle callback until the event loop runs. When the
 * loop ends, the exit request decides the exit code and whether the program starts again.
 */
#include "lib/run.hpp"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "lib/application.hpp"
#include "lib/context_thread.hpp"
#include "lib/login_shell_path.hpp"
#include "lib/second_launch.hpp"
#include "lib/setup.hpp"
#include "lib/working_directory.hpp"
#include "plugins/process_plugin.hpp"
#include "shell/single_instance.hpp"
#ifdef BRIVEL_TEST_HOOKS
#include "menu/app_menu.hpp"
#include "menu/native_menu_bar.hpp"
#include "shell/test_control.hpp"
#endif

namespace brivel {

namespace {

constexpr int kStartFailure = 101;

// std::exit does not unwind the stack, so local objects of the callers are not destroyed.
[[noreturn]] void fail_start(const std::string& message) {
  std::cerr << "brivel-design: " << message << std::endl;
  std::exit(kStartFailure);
}

AppContext build_context_on_its_thread() {
  // The other thread fills this local through a reference, so run_on_context_thread must not
  // return before the callback is done. It stays empty when the thread fails, hence the check
  // before it is read.
  std::optional<AppContext> context;
  const auto thread = run_on_context_thread("brivel-context", [&] { context.emplace(run_inner()); });
  if (thread) return std::move(*context);
  if (thread.error().kind == ThreadFailure::Kind::CannotCreate)
    fail_start("unable to create thread with 8MiB stack: " + thread.error().message);
  fail_start("the generated application context failed during creation: " + thread.error().message);
}

void quit_event_loop() {
  // gtk_main_quit needs a running loop; a window destroyed after the loop ended would reach this
  // with level 0.
  if (gtk_main_level() > 0) gtk_main_quit();
}

// GLib calls this from the main loop and not inside the signal handler, so GTK calls are allowed.
// Continuing keeps the source installed for further signals.
gboolean quit_on_signal(gpointer) {
  quit_event_loop();
  return G_SOURCE_CONTINUE;
}

struct Startup {
  Application& app;
  const std::vector<std::string>& argv;
};

// The event loop is ready: create the windows, then run the setup step.
gboolean on_ready(gpointer data) {
  auto* startup = static_cast<Startup*>(data);
  startup->app.create_windows();
  if (MainWindow* main = startup->app.main_window())
    g_signal_connect(main->window(), "destroy", G_CALLBACK(quit_event_loop), nullptr);
#ifdef BRIVEL_TEST_HOOKS
  Application& app = startup->app;
  start_test_control({[&app] { return app.main_window(); }, [&app] { return app.focus_requests(); },
                      [](const std::string& id) {
                        menu::NativeMenuBar* bar = installed_app_menu();
                        return bar && bar->activate(id);
                      }});
#endif
  if (auto setup = run_setup(startup->app, startup->argv); !setup) fail_start("setup failed: " + setup.error());
  // Removing the source makes this run once; otherwise each idle pass would create the windows
  // again.
  return G_SOURCE_REMOVE;
}

int run_application(const std::vector<std::string>& argv) {
  import_login_shell_path();
  Application app(build_context_on_its_thread());

  // The callback refers to `app`, so `app` has to be declared first: locals are destroyed in
  // reverse order, and the instance goes before the application it calls.
  SingleInstance instance(app.config().identifier, [&app](std::vector<std::string> args, std::string cwd) {
    handle_second_launch(app, args, cwd);
  });
  const auto role = instance.claim(argv, current_directory().value_or(""));
  if (!role) {
    std::cerr << "brivel-design: " << role.error() << std::endl;
    return EXIT_FAILURE;
  }
  // Decided before GTK is initialised, so forwarding works without a display.
  if (role.value() == SingleInstance::Role::Forwarded) return EXIT_SUCCESS;
  if (role.value() == SingleInstance::Role::Alone)
    std::cerr << "brivel-design: " << instance.alone_reason() << "; starting without single-instance forwarding"
              << std::endl;

  if (!gtk_init_check(nullptr, nullptr))
    fail_start("cannot open a display (DISPLAY or WAYLAND_DISPLAY is not set or not reachable); "
               "use `make serve` to run Brivel Design in a browser");
  g_unix_signal_add(SIGTERM, quit_on_signal, nullptr);
  g_unix_signal_add(SIGINT, quit_on_signal, nullptr);

  Startup startup{app, argv};
  // The callback gets a pointer to a local, which stays valid because gtk_main blocks in this
  // function until the loop ends.
  g_idle_add(on_ready, &startup);
  gtk_main();
  // With no exit request, as after a plain window close or a signal, a default ExitRequest
  // supplies the code.
  return requested_exit().value_or(ExitRequest{}).code;
}

}  // namespace

AppContext run_inner() {
  return build_app_context(AssetTable::embedded());
}

void run(int argc, char** argv) {
  // For a restart, coming back from restart_program at all counts as failure, and the text it
  // returns becomes the message.
  const int code = run_application(std::vector<std::string>(argv, argv + argc));
  // The window is gone and the single-instance name released: the new start takes over.
  if (const auto wanted = requested_exit(); wanted && wanted->restart) fail_start(restart_program(argv));
  std::exit(code);
}

}  // namespace brivel
