// What SDL does not tell about a window on X11, kept apart because the X headers' macros
// (KeyPress, None...) clash with ordinary names.
#pragma once

struct SDL_Window;

namespace console::sdl {

// The file descriptor of the window's X server connection; -1 when it is not on X11.
int X11ConnectionFd(SDL_Window* window);

// Whether a window manager looks after the window: one that says so as current ones do, on X11;
// always elsewhere. Without one, nothing answers a request for full screen.
bool HasWindowManager(SDL_Window* window);

}  // namespace console::sdl
