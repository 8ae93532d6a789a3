// The programs use everything.
#include "console/sdl/window.h"
#include "math/drill.h"
#include "tests/support/machine.h"
