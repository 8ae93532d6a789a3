// The model uses itself and the standard library only.
#include "console/screen.h"

#include <SDL2/SDL.h>

#include <vector>

#include "shell/menus.h"
