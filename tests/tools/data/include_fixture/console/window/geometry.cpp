// The window's plain parts use the model and the standard library, never a backend.
#include "console/window/geometry.h"

#include <SDL.h>

#include <cmath>

#include "console/screen.h"
#include "console/sdl/window.h"
