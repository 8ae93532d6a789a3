// A subsystem uses the shell and the console, never another subsystem or a backend.
#include "console/screen.h"
#include "console/sdl/window.h"
#include "language/words.h"
#include "shell/menus.h"
