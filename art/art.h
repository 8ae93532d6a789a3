// The art studio as the program sees it: the values kept from one visit to the next, and ART.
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

}  // namespace art
