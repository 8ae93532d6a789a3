// The windows' icons, the same pictures as the installed icons: render-icons draws them at build
// time, with the programs' own routine, into the source of these functions.
#pragma once

#include "console/frame.h"

namespace apps {

console::Frame MathTutorWindowIcon();
console::Frame ArtsTutorWindowIcon();

}  // namespace apps
