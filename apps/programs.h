#pragma once

#include "console/console.h"

namespace apps {

// The two programs, runnable on any console.
void RunMathTutor(console::Console& console);
void RunArtsTutor(console::Console& console);

}  // namespace apps
