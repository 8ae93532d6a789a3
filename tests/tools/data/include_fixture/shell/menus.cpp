// The shell uses the console and itself, never a program.
#include "shell/menus.h"

#include "apps/programs.h"
#include "console/screen.h"
