// The programs use everything, and each subsystem through its face only.
#include "console/sdl/window.h"
#include "math/drill.h"
#include "math/math.h"
#include "tests/support/machine.h"
