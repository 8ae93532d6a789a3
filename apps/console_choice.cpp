#include "apps/console_choice.h"

#include <iostream>
#include <memory>
#include <utility>

#include "console/disk/system_disk_sync.h"
#ifdef TUTOR_HAVE_WINDOW
#include "console/sdl/sdl_audio.h"
#include "console/sdl/sdl_backend.h"
#endif
#include "console/terminal/terminal_backend.h"

namespace apps {

namespace {

std::unique_ptr<console::Backend> OpenBestBackend(std::string_view window_title,
                                                  const console::Frame& window_icon,
                                                  const ConsoleOptions& options) {
#ifdef TUTOR_HAVE_WINDOW
  if (auto window =
          console::sdl::OpenWindowBackend(window_title, window_icon, options.fullscreen)) {
    return window;
  }
#else
  (void)window_title;
  (void)window_icon;
  (void)options;
#endif
  // The terminal sounds through SDL's audio when the window console is built with it. Nothing of
  // SDL starts until the first tune: with no audio device then, the bell stands in for a beep.
  std::unique_ptr<console::AudioOutput> audio;
#ifdef TUTOR_HAVE_WINDOW
  audio = std::make_unique<console::sdl::SdlAudio>();
#endif
  return console::terminal::OpenTerminalBackend(std::move(audio));
}

}  // namespace

int RunOnBestConsole(std::string_view window_title, const console::Frame& window_icon,
                     ProgramEntry program, const ConsoleOptions& options) {
  std::unique_ptr<console::Backend> backend = OpenBestBackend(window_title, window_icon, options);
  if (!backend) {
    std::cerr << "PIPPINWOOD needs a display or a terminal to run in.\n";
    return 1;
  }
  {
    console::Console con(*backend, console::DiskFileSystem());
    con.LimitWaitingKeys(console::kLiveKeyboardKeys);
    try {
      program(con);
    } catch (const console::ProgramExit&) {
      // The window was closed, the terminal went away or a signal asked the program to end.
    }
  }
  backend.reset();
  console::terminal::EndBySignal();
  return 0;
}

}  // namespace apps
