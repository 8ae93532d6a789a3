/*
 * Reaches through SDL to the X server connection of a window, and asks the server about its window
 * manager. Both public functions go through X11Display, whose null result means that there is no
 * X11 connection to use. Each then gives its own fallback, -1 or true, which is also its whole
 * answer in a build without the X11 support it needs.
 */
#include "console/sdl/x11_connection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11) && defined(TUTOR_HAVE_XLIB)
#include <X11/Xatom.h>
#endif

namespace console::sdl {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
Display* X11Display(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads the version from the struct to learn which layout the caller was built with, so it
  // must be set before the call.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return nullptr;
  }
  return info.info.x11.display;
}
#endif

}  // namespace

int X11ConnectionFd(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (Display* display = X11Display(window)) return ConnectionNumber(display);
#else
  (void)window;
#endif
  return -1;
}

bool HasWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(TUTOR_HAVE_XLIB)
  Display* display = X11Display(window);
  if (display == nullptr) return true;
  // A window manager names its check window on the root window, and the check window names
  // itself.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  // Gives the window id stored in the property on `on`, or 0 if the property is absent or has
  // another form. Xlib hands over 32-bit items as an array of long, which is why the data can be
  // read as a Window.
  const auto check_window = [&](Window on) -> Window {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    Window found = 0;
    if (XGetWindowProperty(display, on, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &remaining, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1) {
      found = *reinterpret_cast<Window*>(data);
    }
    if (data != nullptr) XFree(data);
    return found;
  };
  const Window manager = check_window(DefaultRootWindow(display));
  // A 0 from the root window ends the test here, so window 0 is never queried.
  return manager != 0 && check_window(manager) == manager;
#else
  (void)window;
  return true;
#endif
}

}  // namespace console::sdl
