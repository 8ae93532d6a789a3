// The tune composer as the program sees it: MUSIC.
#pragma once

#include "shell/program_state.h"

namespace music {

// MUSIC: the tune composer on a grand staff, until ESC; with sound off only a two-second notice.
// Leaves the 40-column text screen.
void ComposeTune(shell::ProgramState& state);

}  // namespace music
