// The console in a web page: the canvas, keyboard, pointer and gamepad events and Web Audio,
// reached through web_console.js. The program's waits suspend it (Asyncify) and let the browser
// run, so the page needs no threads.
#pragma once

#include <memory>
#include <string>

#include "console/backend.h"

namespace console::web {

// The backend drawing into the page's canvas (Module.canvas).
std::unique_ptr<Backend> OpenWebBackend();

// The text screen as the backend was last shown it, one line of UTF-8 per row; empty before the
// first picture or on the graphics screen. Page tests read the screen through it.
std::string ShownText();

}  // namespace console::web
