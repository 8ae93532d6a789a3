// The web page's programs as well.
#include "apps/programs.h"
#include "art/canvas.h"
#include "music/music.h"
