#pragma once

#include <string_view>

#include "apps/console_choice.h"
#include "console/frame.h"

namespace apps {

// How a program presents itself on its command line and in its window.
struct ProgramIdentity {
  std::string_view name;            // the command: "math-tutor"
  std::string_view window_title;    // the window's title
  console::Frame (*window_icon)();  // draws the window's icon
  std::string_view summary;         // what the program offers, for --help
  std::string_view folder_note;     // which word files it works on, for --help; empty if none
};

// The programs' command line: --fullscreen starts the window full screen, --help and --version
// print what they say and end with status 0, and anything else is a one-line usage on standard
// error and status 2. Otherwise runs the program on the best console and returns its status.
int StartFromCommandLine(int argc, char** argv, const ProgramIdentity& identity,
                         ProgramEntry program);

}  // namespace apps
