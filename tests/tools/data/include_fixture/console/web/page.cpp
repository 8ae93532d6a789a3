// The web console uses the model and the window's plain parts, never the window console.
#include <emscripten.h>

#include "console/screen.h"
#include "console/sdl/window.h"
#include "console/window/geometry.h"
