// A backend uses the model and itself, and any header in angle brackets.
#include "console/sdl/window.h"

#include <SDL.h>

#include "console/screen.h"
