#pragma once

#include <string_view>

#include "console/console.h"
#include "console/frame.h"

namespace apps {

using ProgramEntry = void (*)(console::Console&);

struct ConsoleOptions {
  bool fullscreen = false;  // the window starts full screen (the terminal is as it is)
};

// Runs the program in a window with the given title and icon when there is a display, else in
// the terminal; says so and returns 1 when there is neither.
int RunOnBestConsole(std::string_view window_title, const console::Frame& window_icon,
                     ProgramEntry program, const ConsoleOptions& options = {});

}  // namespace apps
