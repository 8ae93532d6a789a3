// The console in the terminal the program was started from.
#pragma once

#include <memory>

#include "console/backend.h"

namespace console::terminal {

// The terminal of standard input and output, put into raw mode on its alternate screen, or
// nullptr when either is not a terminal. Destroying the backend gives the terminal back as it
// was; so do Ctrl+C (which ends the program at its next key read or wait), SIGTERM, SIGHUP and
// a crash.
std::unique_ptr<Backend> OpenTerminalBackend();

}  // namespace console::terminal
