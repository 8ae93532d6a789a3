// Inside the art studio: its menu's box and the pictures the menu runs.
#pragma once

#include "art/art.h"

namespace art {

// The art menu's box and its shadow over whatever the 40-column screen shows.
void DrawArtMenuScreen(Studio& studio);

// Free drawing: the pen goes where the stick points and leaves a line behind it. ESC leaves.
void FreeDraw(Studio& studio);

// The moving pictures, steered by the stick until ESC.
void SpiderWebs(Studio& studio);
void SpaceTunnels(Studio& studio);
// Worms with aspect 5/6 and start radius 3, ribbons with aspect 0.2 and start radius 5.
void SpaceWorms(Studio& studio, double aspect, int start_radius);

// The sky of the space pictures in the viewport: its box, 100 stars and a ringed planet.
void DrawSpaceScene(Studio& studio);

}  // namespace art
