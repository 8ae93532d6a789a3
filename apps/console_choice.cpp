#include "apps/console_choice.h"

#include <iostream>
#include <memory>

#include "console/files.h"
#ifdef TUTOR_HAVE_WINDOW
#include "console/sdl/sdl_backend.h"
#endif
#ifdef TUTOR_HAVE_TERMINAL
#include "console/terminal/terminal_backend.h"
#endif

namespace apps {

namespace {

std::unique_ptr<console::Backend> OpenBestBackend(std::string_view window_title) {
  std::unique_ptr<console::Backend> backend;
#ifdef TUTOR_HAVE_WINDOW
  backend = console::sdl::OpenWindowBackend(window_title);
  if (backend) return backend;
#else
  (void)window_title;
#endif
#ifdef TUTOR_HAVE_TERMINAL
  backend = console::terminal::OpenTerminalBackend();
#endif
  return backend;
}

}  // namespace

int RunOnBestConsole(std::string_view window_title, ProgramEntry program) {
  std::unique_ptr<console::Backend> backend = OpenBestBackend(window_title);
  if (!backend) {
    std::cerr << "PIPPINWOOD needs a display or a terminal to run in.\n";
    return 1;
  }
  console::Console con(*backend, console::DiskFileSystem());
  try {
    program(con);
  } catch (const console::ProgramExit&) {
    // The window was closed or the terminal went away: end at once.
  }
  return 0;
}

}  // namespace apps
