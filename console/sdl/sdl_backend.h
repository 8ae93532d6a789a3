// The console in a window: SDL2 video, keyboard, mouse and game controllers; sound through
// SdlAudio.
#pragma once

#include <memory>
#include <string_view>

#include "console/backend.h"
#include "console/frame.h"

namespace console::sdl {

// Opens a window with the given title and icon (none when the icon has no pixels), full screen
// if asked (F11 switches either way), and returns the console backend drawing into it, or nullptr
// when there is no display to open it on. Destroying the backend closes the window. Once the
// window is closed (or the display is lost) the next key read or wait throws ProgramExit.
std::unique_ptr<Backend> OpenWindowBackend(std::string_view title, const Frame& icon,
                                           bool fullscreen = false);

}  // namespace console::sdl
