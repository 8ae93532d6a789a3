// The X server connection under an SDL window, kept apart because the X headers' macros (KeyPress,
// None...) clash with ordinary names.
#pragma once

struct SDL_Window;

namespace console::sdl {

// The file descriptor of the window's X server connection; -1 when it is not on X11.
int X11ConnectionFd(SDL_Window* window);

}  // namespace console::sdl
