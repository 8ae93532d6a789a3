// The console in the terminal the program was started from.
#pragma once

#include <memory>

#include "console/audio_output.h"
#include "console/backend.h"

namespace console::terminal {

// The terminal of standard input and output, put into raw mode on its alternate screen, or
// nullptr when either is not a terminal. Destroying the backend gives the terminal back as it
// was; so do Ctrl+C (which ends the program at its next key read or wait), SIGTERM, SIGHUP and
// every other signal whose default action ends the program, which then does so at once. Tones go
// to `audio` when it can play them; otherwise the terminal's bell stands for a beep and tunes are
// silent, taking their time all the same.
std::unique_ptr<Backend> OpenTerminalBackend(std::unique_ptr<AudioOutput> audio = nullptr);

// Once the backend is gone: when Ctrl+C, SIGTERM or SIGHUP ended the program, ends the process by
// that signal, so that its parent sees why it ended; otherwise returns.
void EndBySignal();

}  // namespace console::terminal
