// A backend uses the model and itself, and any header in angle brackets; the window also the
// window's plain parts.
#include "console/sdl/window.h"

#include <SDL.h>

#include "console/screen.h"
#include "console/window/geometry.h"
