#pragma once

#include "shell/program_state.h"

namespace art {

// What the art studio works with: the program-wide state and the one value that lives from one
// visit to the next. Every picture keeps its other working values to itself for one run.
struct Studio {
  explicit Studio(shell::ProgramState& program_state) : state(program_state) {}
  shell::ProgramState& state;
  int ThreadColour = 0;  // the spider's thread; drawn modulo 4, so 0 and 4 are invisible
};

// The art menu and its five pictures until END or ESC on the menu. MenuChoice is left as it
// was, so the main menu reopens on ART.
void ArtStudio(Studio& studio);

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
